// Kerfwise started exactly as its main starts it, reporting when its window is first shown.
#include "dialog/change_value_dialog.h"
#include "first_shown.h"
#include "mainwindow/main_window.h"
#include "toolkit/qt/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstShown probe;
    app.installEventFilter(&probe);
    toolkit::qt::configureApplication(app);
    kerfwise::ChangeValueDialog changeDialog;
    kerfwise::MainWindow mainWindow(changeDialog);
    mainWindow.show();
    return QApplication::exec();
}
