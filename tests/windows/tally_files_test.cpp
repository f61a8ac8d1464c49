// The tally's files from the tally window: Save As and Open through the file dialog, Ctrl+S,
// a save that fails keeping the file that was there, kerfwise-scale giving the totals the window
// shows, a Windows-1252 file with ";" opened, and the question before unsaved lines are lost.
#include "kerfwise_fixture.h"
#include "reference/tally_tables.h"
#include "reference/written_columns.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace kerfwise::testing;

namespace {

QTableView* tableOf(Program& program, const char* name) {
    return qobject_cast<QTableView*>(program.tallyWidget(name));
}

// The last row of a table, its total, cells joined by " | ".
QString totalRow(QTableView* table) {
    QStringList cells;
    const int last = table->model()->rowCount() - 1;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        cells << table->model()->index(last, c).data().toString();
    return cells.join(QStringLiteral(" | "));
}

namespace ref = kerfwise::reference;

// Lines added as a user adds them: Calculate, then Add to Tally.
void addLines(Program& program, int lines) {
    for (int line = 0; line < lines; ++line) {
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
    }
}

// A start that offers the lines left behind, given this answer, and then `linesAdded` lines:
// what it offered ("2 lines?"), or "no offer".
QString offer(QMessageBox::StandardButton answer, int linesAdded = 0) {
    Program program;
    const auto box = program.expectBox([&] { program.tally().offerLeftBehind(); }, {}, answer);
    addLines(program, linesAdded);
    return box ? box->text.section(QStringLiteral("Take back its "), 1)
               : QStringLiteral("no offer");
}

// A total row as the window shows it: `totals` under their result columns, the others empty.
QString totalOf(ref::Mode mode, std::string_view label,
                std::initializer_list<std::pair<std::string_view, std::string_view>> totals) {
    QStringList cells;
    for (const std::string& cell : ref::totalRow(ref::windowColumns(mode), label, totals))
        cells << QString::fromStdString(cell);
    return cells.join(QStringLiteral(" | "));
}

// What opening a file of the columns `header` that no mode can use says: of each mode's
// telling of the columns it lacks (but those a load may leave out), the shortest, the first
// among equals.
std::string noModeCanUse(const std::vector<std::string>& header) {
    std::string shortest;
    for (const ref::ModeStatement& mode : ref::kModes) {
        std::vector<std::string> missing;
        for (const std::string& column : ref::readColumns(mode.mode)) {
            const bool mayOmit = std::ranges::any_of(ref::kInputs, [&](const ref::Input& input) {
                return input.column == column && input.loadsMayOmit;
            });
            if (!mayOmit && std::ranges::find(header, column) == header.end())
                missing.push_back(column);
        }
        std::string told =
            missing.size() == 1 ? "the header has no column " : "the header has no columns ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            told += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        if (shortest.empty() || told.size() < shortest.size()) shortest = told;
    }
    return shortest;
}

// Runs `action`, which opens a file dialog; chooses `path` in it and clicks its Open or Save
// button. False when no dialog appeared. (Typing into it would open its completer, a popup that
// Qt's offscreen platform cannot give the keyboard to; tests/x11 types into the real one.)
bool answerFileDialog(const std::function<void()>& action, const QString& path,
                      QString* suggested = nullptr) {
    bool seen = false;
    QTimer reader;
    reader.setInterval(20);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen || !dialog->isVisible()) return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        seen = true;
        if (suggested) *suggested = name->text();
        name->setText(path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QAbstractButton* accept = buttons ? buttons->buttons().value(0) : nullptr;
        for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button;
        if (!accept) return dialog->reject();
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    reader.start();
    action();
    return seen;
}

// A folder nobody may write into while this lives: made immutable for root, whom its
// permissions would not stop, and without write permission for anyone else.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        if (geteuid() == 0)
            made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        else
            made_ = QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder() {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        else
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool made() const { return made_; }

private:
    QString path_;
    bool made_ = false;
};

// The starting fields of Sawlog three times (the second priced by Scribner), and of Lumber twice.
void addALoad(Program& program) {
    for (int log = 0; log < 3; ++log) {
        click(program.widget("calculateButton"));
        if (log == 1) click(program.widget("scribnerBox"));
        click(program.widget("addToTallyButton"));
    }
    click(program.widget("lumberOption"));
    for (int batch = 0; batch < 2; ++batch) {
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
    }
}

// A state folder of its own while this lives, so that the tally's journal can be looked at.
class StateFolder {
public:
    StateFolder() : earlier_(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", folder_.path().toLocal8Bit());
    }
    ~StateFolder() { qputenv("XDG_STATE_HOME", earlier_); }
    QString journal() const { return folder_.filePath(QStringLiteral("kerfwise/tally-journal")); }

private:
    QTemporaryDir folder_;
    QByteArray earlier_;
};

// Writes `bytes` to a file of that name in the folder; gives its path.
QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// The total rows kerfwise-scale writes for a file: its last lines that begin "total".
QStringList scaleTotals(const QString& file) {
    QProcess scale;
    scale.start(QStringLiteral(KERFWISE_SCALE), {QStringLiteral("sawlog"), file});
    if (!scale.waitForFinished(30000)) return {QStringLiteral("kerfwise-scale did not finish")};
    QStringList totals;
    for (const QString& line : QString::fromUtf8(scale.readAllStandardOutput()).split('\n'))
        if (line.contains(QLatin1String("total ("))) totals << line;
    return totals;
}

} // namespace

class TallyFilesTest : public WindowTest {
    Q_OBJECT

private slots:
    // Saved through the dialog, the file gives kerfwise-scale the totals the window shows; the
    // caption names the file and loses its mark of unsaved lines.
    void savedAndReadByKerfwiseScaleWithTheSameTotals() {
        QTemporaryDir folder;
        Program program;
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QCOMPARE(program.tallyWindow()->windowTitle(), QStringLiteral("Kerfwise! Tally *"));
        const QString path = folder.filePath(QStringLiteral("load.csv"));
        QVERIFY(answerFileDialog([] { press(Qt::Key_S, Qt::ControlModifier); }, path));
        QVERIFY(QFile::exists(path));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - load.csv"));
        // Three times 3,303 pounds, 400 Doyle, 425 International and 400 Scribner, 400 Scribner
        // at $200 a thousand; twice 36 pounds, 10.67 board feet and 21.34 at 200 cents.
        QCOMPARE(totalRow(tableOf(program, "sawlogTable")),
                 totalOf(ref::Mode::Sawlog, "total (3 rows)",
                         {{"total_weight", "9,909"},
                          {"doyle", "1,200"},
                          {"international", "1,275"},
                          {"scribner", "1,200"},
                          {"cost", "80.00"}}));
        QCOMPARE(totalRow(tableOf(program, "lumberTable")),
                 totalOf(ref::Mode::Lumber, "total (2 rows)",
                         {{"total_weight", "72"},
                          {"board_feet", "21.34"},
                          {"cost", "42.68"},
                          {"cost_per_lb", ".59"}}));
        const QStringList totals = scaleTotals(path);
        QCOMPARE(totals.size(), 2);
        for (const QString& total : {QStringLiteral("9,909"), QStringLiteral("1,275"),
                                     QStringLiteral("80.00"), QStringLiteral("42.68")})
            QVERIFY2(totals.join('\n').contains(total), qPrintable(totals.join('\n')));
        QVERIFY(totals[0].contains(QLatin1String("total (3 rows)")));
        QVERIFY(totals[1].contains(QLatin1String("total (2 rows)")));
        // Ctrl+S again writes the same file, without a dialog.
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        click(program.tallyWidget("deleteButton"));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - load.csv *"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - load.csv"));
        // The line deleted was the last sawlog, where the cursor stood.
        const QString label = totalRow(tableOf(program, "sawlogTable")).section(" | ", 0, 0);
        QCOMPARE(label, QStringLiteral("total (2 rows)"));
        QVERIFY2(scaleTotals(path).value(0).contains(label),
                 qPrintable(scaleTotals(path).join('\n')));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A save to a folder that has become read-only says why, and the file that was there
    // stays as it was.
    void aFailedSaveSaysWhyAndKeepsTheEarlierFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("load.csv"));
        Program program;
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QVERIFY(answerFileDialog([] { press(Qt::Key_S, Qt::ControlModifier); }, path));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write("the earlier tally\n");
        earlier.close();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        click(program.tallyWidget("deleteButton"));
        ReadOnlyFolder readOnly(folder.path());
        QVERIFY(readOnly.made());
        const auto box = program.expectBox([] { press(Qt::Key_S, Qt::ControlModifier); });
        QVERIFY(box);
        QCOMPARE(box->icon, QMessageBox::Warning);
        const QString reason = geteuid() == 0 ? QStringLiteral("Operation not permitted")
                                              : QStringLiteral("Permission denied");
        QCOMPARE(box->text, QStringLiteral("The tally could not be saved as ") + path +
                                QStringLiteral(":\n\n      ") + reason +
                                QStringLiteral(".\n\nA file that was there is as it was."));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the earlier tally\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"load.csv"});
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - load.csv *"));
    }

    // A load typed in a spreadsheet and exported in Windows-1252 with ";" opens through the
    // dialog, with the totals kerfwise-scale gives for it.
    void aWindows1252FileWithSemicolonsOpens() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("yard.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "Länge" and "Stück" are not its columns; the tag holds an "é" (0xE9 in Windows-1252).
        file.write("tag;diameter;length;form_class;weight;quantity\r\n"
                   "Ch\xe9ne 1;24;16;78;40;1\r\n"
                   "Ch\xe9ne 2;20;16;78;40;2\r\n"
                   "bad;x;16;78;40;1\r\n");
        file.close();
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QVERIFY(answerFileDialog([] { press(Qt::Key_O, Qt::ControlModifier); }, path));
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QCOMPARE(sawlog->model()->rowCount(), 4);
        QCOMPARE(sawlog->model()->index(0, 0).data().toString(), QString::fromUtf8("Ch\u00e9ne 1"));
        QVERIFY(sawlog->model()->index(2, 0).data().toString().startsWith(QLatin1String("line 4")));
        const QStringList totals = scaleTotals(path);
        QCOMPARE(totals.size(), 1);
        const QString shown = totalRow(sawlog);
        QVERIFY2(shown.startsWith(QStringLiteral("total (2 of 3 rows) | ")), qPrintable(shown));
        for (const QString& figure : shown.split(QStringLiteral(" | ")).mid(1, 4))
            QVERIFY2(totals[0].contains(figure), qPrintable(totals[0] + " / " + shown));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - yard.csv"));
    }

    // A clerk's file with a notes column the tally does not know: a line deleted, one added
    // from the main window, and saved, each note is where it was, byte for byte, and the new
    // line's is empty.
    void columnsTheTallyDoesNotKnowAreSavedBack() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("clerk.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tag,Notes,Diameter,Length,Form Class,Weight,Quantity\n"
                   "A1,\"crook, 2 \"\"ft\"\"\",24,16,78,40,1\n"
                   "A2,sweep,20,12,78,40,2\n"
                   "A3,\"rot\nat the butt\",x,16,78,40,1\n");
        file.close();
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QVERIFY(answerFileDialog([] { press(Qt::Key_O, Qt::ControlModifier); }, path));
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QCOMPARE(sawlog->model()->rowCount(), 4);
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        const QRect second = sawlog->visualRect(sawlog->model()->index(1, 0));
        QTest::mouseClick(sawlog->viewport(), Qt::LeftButton, {}, second.center());
        press(Qt::Key_Delete);
        QCOMPARE(sawlog->model()->rowCount(), 3);
        program.input().window().show();
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - clerk.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The notes after the tag, as in the clerk's file; the inputs the file leaves out, and
        // all of the added line's, at their starting texts.
        const std::vector<std::string> header = ref::withColumnAfter(
            ref::tallyColumns({{ref::Mode::Sawlog}, false, false}), "tag", "Notes");
        const ref::Cells results{{"total_weight", "3,303"},
                                 {"doyle", "400"},
                                 {"international", "425"},
                                 {"scribner", "400"}};
        const auto row = [&](ref::Cells cells, const ref::Cells& more) {
            cells.insert(cells.end(), more.begin(), more.end());
            return ref::csvRow(header, ref::lineCells(ref::Mode::Sawlog, cells));
        };
        const std::string saved = ref::csvLine(header) +
                                  row({{"tag", "A1"}, {"Notes", "crook, 2 \"ft\""}}, results) +
                                  row({{"tag", "A3"},
                                       {"Notes", "rot\nat the butt"},
                                       {"diameter", "x"},
                                       {"error", "Diameter (Inches): \"x\" is not a number."}},
                                      {}) +
                                  row({}, results) +
                                  ref::csvRow(header, {{"tag", "total (2 of 3 rows)"},
                                                       {"total_weight", "6,606"},
                                                       {"doyle", "800"},
                                                       {"international", "850"},
                                                       {"scribner", "800"}});
        QCOMPARE(file.readAll(), QByteArray::fromStdString(saved));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Print Ticket asks for a printer with the system's print dialog, which the printing
    // module brings only now; cancelled, it prints nothing and says nothing.
    void printingAsksForAPrinter() {
        Program program;
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QString asked;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || !asked.isEmpty()) return;
            asked = QString::fromLatin1(dialog->metaObject()->className());
            QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
        });
        answer.start();
        click(program.tallyWidget("printButton"));
        QCOMPARE(asked, QStringLiteral("QPrintDialog"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A file that cannot be a tally is not opened: the window says why and stays as it was.
    void aFileThatCannotBeATallyIsNotOpened() {
        QTemporaryDir folder;
        const QString fruit = writeFile(folder, "fruit.csv", "tag,diameter,width\n1,2,3\n");
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        auto box = program.expectBox([&] {
            QVERIFY(answerFileDialog([] { press(Qt::Key_O, Qt::ControlModifier); }, fruit));
        });
        QVERIFY(box);
        QCOMPARE(box->icon, QMessageBox::Warning);
        QCOMPARE(box->text, QStringLiteral("The tally could not be opened.\n\n      line 1: ") +
                                QString::fromStdString(noModeCanUse({"tag", "diameter", "width"})));
        QCOMPARE(program.tallyWindow()->windowTitle(), QStringLiteral("Kerfwise! Tally"));
        QCOMPARE(tableOf(program, "sawlogTable")->model()->rowCount(), 0);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A file whose reading fails part way opens with the lines before the failure, and the
    // window says where reading stopped and why. Here the file is a pipe that the test writes
    // a header and 500 lines into, over 100 KB (more than the reader takes in to tell the
    // encoding); a signal then breaks off the program's wait for more.
    void aReadThatFailsPartWayKeepsTheLinesBefore() {
        QTemporaryDir folder;
        const QByteArray pipe = folder.filePath(QStringLiteral("load.csv")).toLocal8Bit();
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        struct sigaction breakOff = {};
        struct sigaction earlier = {};
        breakOff.sa_handler = [](int) {};
        sigemptyset(&breakOff.sa_mask);
        breakOff.sa_flags = 0; // not restarted: the read under way fails
        QCOMPARE(sigaction(SIGUSR1, &breakOff, &earlier), 0);
        Program program;
        std::atomic<bool> answered = false;
        const pthread_t reader = pthread_self();
        std::thread writer([&] {
            const int fd = ::open(pipe.constData(), O_WRONLY); // once the program opens it
            std::string lines = "tag,diameter,length,form_class,weight,quantity\n";
            for (int line = 1; line <= 500; ++line)
                lines += "A" + std::to_string(line) + std::string(200, '-') + ",24,16,78,40,1\n";
            if (fd < 0 || ::write(fd, lines.data(), lines.size()) < 0) return;
            // Bounded: a reader that took the signal in its stride would find the end after.
            for (int tries = 0; tries < 100 && !answered; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                pthread_kill(reader, SIGUSR1);
            }
            ::close(fd);
        });
        const auto box =
            program.expectBox([&] { QVERIFY(program.tally().open(pipe.toStdString())); },
                              [&](QMessageBox&) { answered = true; });
        answered = true;
        writer.join();
        sigaction(SIGUSR1, &earlier, nullptr);
        QVERIFY(box);
        QCOMPARE(box->icon, QMessageBox::Warning);
        QCOMPARE(box->text, QStringLiteral("Only the lines before this could be read:\n\n      "
                                           "line 502: cannot read the file: Interrupted system "
                                           "call"));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - load.csv"));
        QCOMPARE(totalRow(tableOf(program, "sawlogTable")).section(" | ", 0, 0),
                 QStringLiteral("total (500 rows)"));
    }

    // A line that could not be read stands in the tally as it was in the file; Enter or Take
    // Back on it says why it cannot go back to the main window, whose fields stay as they were.
    void aLineThatCouldNotBeReadIsNotTakenBack() {
        QTemporaryDir folder;
        const QString path = writeFile(folder, "bad.csv",
                                       "tag,diameter,length,form_class,weight,quantity\n"
                                       "bad,x,16,78,40,1\n");
        Program program;
        QVERIFY(program.tally().open(path.toStdString()));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
        tableOf(program, "sawlogTable")
            ->setCurrentIndex(tableOf(program, "sawlogTable")->model()->index(0, 0));
        const QString said = QStringLiteral("This line could not be read, so it cannot be taken "
                                            "back.\n\n      line 2: Diameter (Inches): \"x\" is "
                                            "not a number.");
        auto box = program.expectBox([] { press(Qt::Key_Return); });
        QVERIFY(box);
        QCOMPARE(box->text, said);
        box = program.expectBox([&] { click(program.tallyWidget("takeBackButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, said);
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QCOMPARE(program.text("tagField"), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Lines replaced by a tally opened without a question (the window asked before, or there
    // was nothing to ask) take their journal with them: the next start offers nothing back.
    void aTallyOpenedTakesTheJournalOfTheLinesItReplaces() {
        QTemporaryDir folder;
        StateFolder state;
        const QString one = writeFile(folder, "one.csv",
                                      "tag,diameter,length,form_class,weight,quantity\n"
                                      "A,24,16,78,40,1\n");
        {
            Program program;
            click(program.widget("calculateButton"));
            click(program.widget("addToTallyButton"));
            QVERIFY(QFile::exists(state.journal()));
            QVERIFY(program.tally().open(one.toStdString(), false));
            QCOMPARE(program.tallyWindow()->windowTitle(),
                     QStringLiteral("Kerfwise! Tally - one.csv"));
            QVERIFY(!QFile::exists(state.journal()));
        }
        Program next;
        next.tally().offerLeftBehind();
        QVERIFY(next.unexpectedBoxes().empty());
    }

    // A ticket that cannot be written where the user chose says so, and why.
    void aTicketThatCannotBeWrittenSaysWhy() {
        QTemporaryDir folder;
        Program program;
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        ReadOnlyFolder readOnly(folder.path());
        QVERIFY(readOnly.made());
        const QString pdf = folder.filePath(QStringLiteral("ticket.pdf"));
        const auto box = program.expectBox([&] {
            QVERIFY(answerFileDialog([&] { click(program.tallyWidget("ticketButton")); }, pdf));
        });
        QVERIFY(box);
        QCOMPARE(box->icon, QMessageBox::Warning);
        const QString reason = geteuid() == 0 ? QStringLiteral("Operation not permitted")
                                              : QStringLiteral("Permission denied");
        QCOMPARE(box->text, QStringLiteral("The ticket could not be written as ") + pdf +
                                QStringLiteral(":\n\n      cannot write ") + pdf +
                                QStringLiteral(": ") + reason);
        QVERIFY(!QFile::exists(pdf));
    }

    // Save As asks for a name though the tally has one, and the tally then goes by the new one.
    void saveAsWritesUnderANewName() {
        QTemporaryDir folder;
        Program program;
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        const QString first = folder.filePath(QStringLiteral("first.csv"));
        const QString second = folder.filePath(QStringLiteral("second.csv"));
        QString suggested;
        QVERIFY(answerFileDialog([] { press(Qt::Key_S, Qt::ControlModifier); }, first, &suggested));
        QCOMPARE(suggested, QStringLiteral("tally.csv"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QVERIFY(answerFileDialog([&] { click(program.tallyWidget("saveAsButton")); }, second,
                                 &suggested));
        QCOMPARE(suggested, QStringLiteral("first.csv"));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - second.csv"));
        QFile a(first), b(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Closing one of the two windows asks nothing while the other stays open; closing the last
    // with unsaved lines asks, and Cancel keeps it open.
    void onlyTheLastWindowClosedAsksForTheLines_data() {
        addTwoWays("tallyFirst", "main window first", "tally window first");
    }
    void onlyTheLastWindowClosedAsksForTheLines() {
        QFETCH(bool, tallyFirst);
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QTRY_VERIFY(program.tallyWindow());
        toolkit::Window& first = tallyFirst ? program.tally().window() : program.input().window();
        toolkit::Window& last = tallyFirst ? program.input().window() : program.tally().window();
        QWidget* lastWidget = tallyFirst ? program.mainWindow() : program.tallyWindow();
        QVERIFY((tallyFirst ? program.tallyWindow() : program.mainWindow())->close());
        QVERIFY(!first.loaded());
        QVERIFY(program.unexpectedBoxes().empty());
        const auto box =
            program.expectBox([&] { QVERIFY(!lastWidget->close()); }, {}, QMessageBox::Cancel);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("The tally has lines that are not saved.\n\n      Save "
                                           "them before Kerfwise closes?"));
        QVERIFY(last.loaded());
    }

    // Yes to the question saves the lines through the dialog, and Kerfwise then ends; No gives
    // them up, and their journal with them.
    void yesSavesTheLinesAndNoGivesThemUp() {
        QTemporaryDir folder;
        StateFolder state;
        {
            Program program;
            click(program.widget("calculateButton"));
            click(program.widget("addToTallyButton"));
            const QString path = folder.filePath(QStringLiteral("kept.csv"));
            std::optional<SeenBox> box;
            QVERIFY(answerFileDialog(
                [&] {
                    box = program.expectBox([&] { click(program.widget("exitButton")); }, {},
                                            QMessageBox::Yes);
                },
                path));
            QVERIFY(box);
            QVERIFY(QFile::exists(path));
            QVERIFY(!QFile::exists(state.journal()));
            QVERIFY(!program.input().window().loaded());
        }
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QVERIFY(QFile::exists(state.journal()));
        QVERIFY(
            program.expectBox([&] { click(program.widget("exitButton")); }, {}, QMessageBox::No));
        QVERIFY(!program.input().window().loaded());
        QVERIFY(!QFile::exists(state.journal()));
    }

    // Lines that are saved, or a tally whose lines were all deleted, lose nothing: Exit asks
    // nothing.
    void nothingToLoseAsksNothing_data() { addTwoWays("saved", "all deleted", "saved"); }
    void nothingToLoseAsksNothing() {
        QFETCH(bool, saved);
        QTemporaryDir folder;
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        if (saved)
            QVERIFY(answerFileDialog([] { press(Qt::Key_S, Qt::ControlModifier); },
                                     folder.filePath(QStringLiteral("load.csv"))));
        else {
            click(program.tallyWidget("deleteButton"));
        }
        QCOMPARE(tableOf(program, "sawlogTable")->model()->rowCount(), saved ? 2 : 0);
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 saved ? QStringLiteral("Kerfwise! Tally - load.csv")
                       : QStringLiteral("Kerfwise! Tally *"));
        click(program.widget("exitButton"));
        QVERIFY(!program.input().window().loaded());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A tally opened as Kerfwise starts (its file named on the command line) shows its window;
    // over unsaved lines it asks first, and Cancel keeps them.
    void aTallyOpenedAtTheStartShowsItsWindow() {
        QTemporaryDir folder;
        const QString empty =
            writeFile(folder, "empty.csv", "tag,diameter,length,form_class,weight,quantity\n");
        const QString one = writeFile(folder, "one.csv",
                                      "tag,diameter,length,form_class,weight,quantity\n"
                                      "A,24,16,78,40,1\n");
        Program program;
        QVERIFY(program.tally().open(empty.toStdString()));
        QTRY_VERIFY(program.tallyWindow());
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - empty.csv"));
        QCOMPARE(tableOf(program, "sawlogTable")->model()->rowCount(), 0);
        QVERIFY(program.tally().open(one.toStdString()));
        QCOMPARE(program.tallyWindow()->windowTitle(), QStringLiteral("Kerfwise! Tally - one.csv"));
        QCOMPARE(totalRow(tableOf(program, "sawlogTable")).section(" | ", 0, 0),
                 QStringLiteral("total (1 row)"));
        QVERIFY(program.unexpectedBoxes().empty());

        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        bool opened = true;
        const auto box = program.expectBox(
            [&] { opened = program.tally().open(empty.toStdString()); }, {}, QMessageBox::Cancel);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("The tally has lines that are not saved.\n\n      Save "
                                           "them before another tally is opened?"));
        QVERIFY(!opened);
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - one.csv *"));
    }

    // Lines that a Kerfwise which ended unsaved left behind are offered back at the next start:
    // Yes takes them back unsaved, No gives them up, Cancel keeps them for the start after.
    void linesLeftBehindAreOfferedBack_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("answer");
        QTest::newRow("one, Yes") << 1 << int(QMessageBox::Yes);
        QTest::newRow("two, Yes") << 2 << int(QMessageBox::Yes);
        QTest::newRow("one, No") << 1 << int(QMessageBox::No);
        QTest::newRow("two, Cancel") << 2 << int(QMessageBox::Cancel);
    }
    void linesLeftBehindAreOfferedBack() {
        QFETCH(int, lines);
        QFETCH(int, answer);
        StateFolder state;
        {
            Program ended; // as a Kerfwise that ends without a word: its lines unsaved
            for (int line = 0; line < lines; ++line) {
                click(ended.widget("calculateButton"));
                click(ended.widget("addToTallyButton"));
            }
        }
        QVERIFY(QFile::exists(state.journal()));
        Program program;
        const auto box = program.expectBox([&] { program.tally().offerLeftBehind(); }, {},
                                           static_cast<QMessageBox::StandardButton>(answer));
        QVERIFY(box);
        QCOMPARE(box->text,
                 QStringLiteral("Kerfwise ended before the tally was saved.\n\n      "
                                "Take back its ") +
                     (lines == 1 ? QStringLiteral("1 line?") : QStringLiteral("2 lines?")));
        QCOMPARE(program.tally().window().loaded(), answer == QMessageBox::Yes);
        // Put off, they are moved out of this run's way.
        QCOMPARE(QFile::exists(state.journal()), answer == QMessageBox::Yes);
        if (answer != QMessageBox::Yes) return;
        QTRY_VERIFY(program.tallyWindow());
        QCOMPARE(program.tallyWindow()->windowTitle(), QStringLiteral("Kerfwise! Tally *"));
        QCOMPARE(totalRow(tableOf(program, "sawlogTable")).section(" | ", 0, 0),
                 lines == 1 ? QStringLiteral("total (1 row)") : QStringLiteral("total (2 rows)"));
    }

    // Lines put off with Cancel outlive the run that put them off, whatever it does: its own
    // unsaved lines are offered at the next start, and the lines put off at the start after.
    void linesPutOffOutliveTheNextRun() {
        StateFolder state;
        {
            Program ended;
            addLines(ended, 2);
        }
        {
            Program putOff;
            const auto box = putOff.expectBox([&] { putOff.tally().offerLeftBehind(); }, {},
                                              QMessageBox::Cancel);
            QVERIFY(box);
            addLines(putOff, 1); // and it ends unsaved too
        }
        QCOMPARE(offer(QMessageBox::No), QStringLiteral("1 line?"));
        QCOMPARE(offer(QMessageBox::Cancel), QStringLiteral("2 lines?"));
        {
            Program taken;
            const auto box =
                taken.expectBox([&] { taken.tally().offerLeftBehind(); }, {}, QMessageBox::Yes);
            QVERIFY(box);
            QTRY_VERIFY(taken.tallyWindow());
            QCOMPARE(totalRow(tableOf(taken, "sawlogTable")).section(" | ", 0, 0),
                     QStringLiteral("total (2 rows)"));
        }
        // Taken back, they are the last run's journal, and nothing else is left to offer.
        QCOMPARE(offer(QMessageBox::No), QStringLiteral("2 lines?"));
        Program last;
        last.tally().offerLeftBehind();
        QVERIFY(last.unexpectedBoxes().empty());
        QVERIFY(!QFile::exists(state.journal()));
    }

    // Lines put off at two starts in turn are both kept, each under its own name, and offered
    // oldest first.
    void linesPutOffTwiceAreBothKept() {
        StateFolder state;
        {
            Program ended;
            addLines(ended, 2);
        }
        QCOMPARE(offer(QMessageBox::Cancel, 1), QStringLiteral("2 lines?"));
        QCOMPARE(offer(QMessageBox::Cancel), QStringLiteral("1 line?"));
        QCOMPARE(offer(QMessageBox::No), QStringLiteral("2 lines?"));
        QCOMPARE(offer(QMessageBox::No), QStringLiteral("1 line?"));
        Program last;
        last.tally().offerLeftBehind();
        QVERIFY(last.unexpectedBoxes().empty());
    }

    // Exit with unsaved lines asks; Cancel keeps Kerfwise open, No ends it. Saved lines ask
    // nothing.
    void exitWithUnsavedLinesAsks() {
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        auto box = program.expectBox([&] { click(program.widget("exitButton")); }, {},
                                     QMessageBox::Cancel);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("The tally has lines that are not saved.\n\n      Save "
                                           "them before Kerfwise closes?"));
        QStringList buttons = box->buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Cancel", "No", "Yes"}));
        QVERIFY(program.input().window().loaded());
        box = program.expectBox([&] { click(program.widget("exitButton")); }, {}, QMessageBox::No);
        QVERIFY(box);
        QVERIFY(!program.input().window().loaded());
    }

    // Ticket PDF writes the ticket of the lines shown, with the buyer, seller and load typed in
    // the window and each mode's total; before any line it says there is nothing to print.
    void theTicketOfTheTally() {
        QTemporaryDir folder;
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        auto box = program.expectBox([&] { click(program.tallyWidget("ticketButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("The tally has no lines yet.\n\n      Add the batches "
                                           "of the load from the main window first."));
        box = program.expectBox([&] { click(program.tallyWidget("printButton")); });
        QVERIFY(box);
        addALoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        selectAllAndType(program.tallyWidget("buyerField"), QStringLiteral("Ridge Mill"));
        selectAllAndType(program.tallyWidget("sellerField"), QStringLiteral("Hollow Farm"));
        selectAllAndType(program.tallyWidget("loadField"), QStringLiteral("Truck 12"));
        const QString pdf = folder.filePath(QStringLiteral("ticket.pdf"));
        QVERIFY(answerFileDialog([&] { click(program.tallyWidget("ticketButton")); }, pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part :
             {QStringLiteral("Ridge Mill"), QStringLiteral("Hollow Farm"),
              QStringLiteral("Truck 12"), QStringLiteral("total (3 rows)"), QStringLiteral("9,909"),
              QStringLiteral("1,275"), QStringLiteral("total (2 rows)"), QStringLiteral("42.68")})
            QVERIFY2(page.contains(part), qPrintable(page));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(TallyFilesTest)
#include "tally_files_test.moc"
