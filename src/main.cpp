// Kerfwise: a calculator for people who buy and sell logs and sawn lumber.
#include "command_line.h"
#include "dialog/change_value_dialog.h"
#include "mainwindow/main_window.h"
#include "tallywindow/tally_on_demand.h"
#include "ticket_command.h"
#include "toolkit/qt/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto status = kerfwise::handleOptions(arguments)) return *status;
    if (const auto ticket = kerfwise::ticketCommand(arguments)) {
        // No window is shown, so none is needed: the ticket is drawn off any screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return kerfwise::writeTicket(*ticket);
    }
    // Qt aborts when it finds no display; say what is missing instead.
    if (const auto missing = kerfwise::missingDisplay()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    toolkit::qt::configureApplication(app);
    // Read by Qt's own PNG reader: with the format named, no image plugin is looked for.
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/kerfwise.png"), "PNG")));
    kerfwise::ChangeValueDialog changeDialog;
    kerfwise::MainWindow mainWindow(changeDialog);
    kerfwise::TallyOnDemand tally(mainWindow); // made when first needed
    mainWindow.show();
    tally.offerLeftBehind();
    if (const auto file = kerfwise::tallyFile(arguments)) tally.window().open(*file);
    return QApplication::exec();
}
