// Starts the main window, switches it to Lumber and says whether each mode showed its
// picture: "Sawlog picture: shown|none", then "Lumber picture: shown|none". The startup test
// copies it beside pictures that are not regular files.
#include "dialog/change_value_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "toolkit/qt/application.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::qt::configureApplication(app);
    kerfwise::ChangeValueDialog changeDialog;
    kerfwise::MainWindow mainWindow(changeDialog);
    mainWindow.show();
    toolkit::PictureBox& picture = mainWindow.window().pictureBox("woodPicture");
    std::printf("Sawlog picture: %s\n", picture.hasPicture() ? "shown" : "none");
    mainWindow.window()[kerfwise::modeOption(1)].onClick(); // as the user choosing Lumber
    std::printf("Lumber picture: %s\n", picture.hasPicture() ? "shown" : "none");
    mainWindow.window().unload();
    return 0;
}
