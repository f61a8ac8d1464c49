// F1 and F12 on the Calculate button and F1 on the board-foot boxes show the help boxes.
#include "mainwindow/frm_input.h"
#include "mainwindow/help_texts.h"
#include "toolkit/keys.h"
#include "toolkit/services.h"

namespace kerfwise {
namespace {

void show(const MessageText& box) {
    toolkit::MsgBox(box.prompt, box.flags, box.title);
}

} // namespace

void frmInput::cmdCalculate_KeyDown(int keyCode, int) {
    if (keyCode == toolkit::kKeyF1)
        show(generalHelp());
    else if (keyCode == toolkit::kKeyF12)
        show(noticeBox());
}

void frmInput::txtDoyle_KeyDown(int keyCode, int) {
    if (keyCode == toolkit::kKeyF1) show(doyleRuleHelp());
}

void frmInput::txtInternational_KeyDown(int keyCode, int) {
    if (keyCode == toolkit::kKeyF1) show(internationalRuleHelp());
}

void frmInput::txtScribner_KeyDown(int keyCode, int) {
    if (keyCode == toolkit::kKeyF1) show(scribnerRuleHelp());
}

} // namespace kerfwise
