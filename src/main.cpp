// Kerfwise: a calculator for people who buy and sell logs and sawn lumber.
#include "dialog/frm_change.h"
#include "mainwindow/frm_input.h"
#include "toolkit/qt/application.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::qt::configureApplication(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kerfwise.png")));
    kerfwise::frmChange changeDialog;
    kerfwise::frmInput input(changeDialog);
    input.Show();
    return QApplication::exec();
}
