#include "toolkit/files.h"

#include "toolkit/qt/qstring.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/services.h"
#include "toolkit/text_lines.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace toolkit {

using qt::toQString;

namespace {

// Runs a file dialog over the active window, which is active again once it closes (without a
// window manager nobody else gives the activation back); nothing when the user cancels.
template <typename Ask> std::optional<std::string> chosen(Ask ask) {
    QWidget* parent = QApplication::activeWindow();
    const QPointer<QWidget> owner(parent);
    const QString path = ask(parent);
    if (owner && owner->isVisible()) owner->activateWindow();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

} // namespace

std::optional<std::string> chooseFileToOpen(std::string_view title, std::string_view kind) {
    return chosen([&](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, toQString(title), {}, toQString(kind));
    });
}

std::optional<std::string> chooseFileToSave(std::string_view title, std::string_view kind,
                                            std::string_view suggested) {
    return chosen([&](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, toQString(title), toQString(suggested),
                                            toQString(kind));
    });
}

Answer askYesNoCancel(std::string_view prompt, std::string_view title) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, toQString(title.empty() ? kAppTitle : title),
                    toQString(promptLines(prompt)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(qt::fontFor(qt::kWindowFont, box.font()));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const QPointer<QWidget> owner(parent);
    const int answer = box.exec();
    if (owner && owner->isVisible()) owner->activateWindow();
    if (answer == QMessageBox::Yes) return Answer::Yes;
    if (answer == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.commit())
        return file.errorString().toStdString();
    return std::nullopt;
}

std::string stateFolder() {
    // The XDG state folder: $XDG_STATE_HOME, or ~/.local/state where that is not set or not an
    // absolute path. (Qt names it among its standard places only from 6.7 on.)
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
               QStringLiteral("/.local/state");
    const QString folder = base + QLatin1Char('/') + QCoreApplication::applicationName().toLower();
    if (base.isEmpty() || !QDir().mkpath(folder)) return {};
    return folder.toStdString();
}

} // namespace toolkit
