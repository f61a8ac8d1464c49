// F1 and F12 on the Calculate button and F1 on the board-foot boxes show the help boxes.
#include "mainwindow/help_texts.h"
#include "mainwindow/main_window.h"
#include "toolkit/services.h"

namespace kerfwise {
namespace {

void showBox(const MessageText& box) {
    toolkit::showMessage(box.prompt, box.icon, box.title);
}

} // namespace

void MainWindow::onCalculateKey(toolkit::Key key) {
    if (key == toolkit::Key::F1)
        showBox(generalHelp());
    else if (key == toolkit::Key::F12)
        showBox(noticeBox());
}

void MainWindow::onBoardFeetKey(toolkit::TextBox& box, toolkit::Key key) {
    if (key != toolkit::Key::F1) return;
    if (&box == &boardFeetBox_)
        showBox(doyleRuleHelp());
    else if (&box == &internationalBox_)
        showBox(internationalRuleHelp());
    else if (&box == &scribnerBox_)
        showBox(scribnerRuleHelp());
}

} // namespace kerfwise
