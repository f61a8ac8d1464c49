// Kerfwise started exactly as its main starts it, reporting when its window is first shown.
#include "dialog/frm_change.h"
#include "first_shown.h"
#include "mainwindow/frm_input.h"
#include "toolkit/qt/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstShown probe;
    app.installEventFilter(&probe);
    toolkit::qt::configureApplication(app);
    kerfwise::frmChange changeDialog;
    kerfwise::frmInput input(changeDialog);
    input.Show();
    return QApplication::exec();
}
