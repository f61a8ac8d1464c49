/*
 * Writes a ticket page to a PDF file, or hands it to a print function found in a library loaded at
 * run time. The PDF is laid out, drawn by DrawTicket() and committed last, with a failure told
 * through `why`; printing shows a message itself when the function cannot be found, and otherwise
 * returns what that function returns.
 */
#include "toolkit/ticket.h"

#include "toolkit/qt/native.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/ticket_painter.h"
#include "toolkit/qt/ticket_printing.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace toolkit {

using kerfwise::tally::TicketPage;
using qt::toQString;

bool writeTicketPdf(const TicketPage& page, const std::string& path, std::string& why) {
    // Moved over the file only when whole, so that a failure keeps an earlier one.
    QSaveFile file(QString::fromStdString(path));
    // The error text is taken before the writing is cancelled, and the false result lets a failing
    // step return at once.
    const auto failed = [&] {
        why = "cannot write " + path + ": " + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    {
        // The writer and the painter live in this block so that both are gone before the commit;
        // the file, declared outside it, outlives them.
        QPdfWriter writer(&file);
        writer.setTitle(toQString(page.title));
        writer.setCreator(QStringLiteral("Kerfwise"));
        qt::SetUpTicketPage(writer);
        QPainter painter;
        if (!painter.begin(&writer)) return failed();
        qt::DrawTicket(writer, painter, page);
        // Ending the painter finishes the document, so a failure here counts as well.
        if (!painter.end()) return failed();
    }
    if (!file.commit()) {
        why = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool printTicket(const TicketPage& page, const Window* parent) {
    // Loaded once, when first needed, and kept: Qt's print support stays loaded with it.
    static QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(qt::kPrintModuleName));
    const auto print =
        reinterpret_cast<qt::PrintTicketFunction>(module.resolve(qt::kPrintFunctionName));
    // Null when the library cannot be loaded or has no such function.
    if (!print) {
        showMessage("Tickets cannot be printed: " + module.errorString().toStdString() +
                        "\r\r      Export the ticket as a PDF file and print that instead.",
                    MessageIcon::Warning);
        return false;
    }
    // Stays null without a parent, or when the parent has no widget.
    QWidget* over = parent && parent->native() ? parent->native()->widget.data() : nullptr;
    return print(page, over);
}

} // namespace toolkit
