// Starts the main window, switches it to Lumber and says whether each mode showed its
// picture: "Sawlog picture: shown|none", then "Lumber picture: shown|none". The startup test
// copies it beside pictures that are not regular files.
#include "dialog/frm_change.h"
#include "mainwindow/frm_input.h"
#include "toolkit/qt/application.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::qt::configureApplication(app);
    kerfwise::frmChange changeDialog;
    kerfwise::frmInput input(changeDialog);
    input.Show();
    toolkit::PictureBox& picture = input.window().pictureBox("Picture1");
    std::printf("Sawlog picture: %s\n", picture.hasPicture() ? "shown" : "none");
    input.Option2_Click();
    std::printf("Lumber picture: %s\n", picture.hasPicture() ? "shown" : "none");
    input.window().unload();
    return 0;
}
