// The journal kept while a tally is unsaved: written whole, then each change appended, and read
// back as the lines stood after the last change that was written whole.
#include "tally/journal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace kerfwise::tally {
namespace {

using engine::Input;
using engine::Mode;
using engine::Output;

// Every line differs only in its tag, so entries for tags of equal length take the same space in
// the journal. The growth test below counts on that, as its appended lines must all cost alike.
Line Tagged(std::string tag) {
    Line line;
    line.mode = Mode::Sawlog;
    line.tag = std::move(tag);
    line.input(Input::Diameter) = "24";
    line.results[Output::Doyle] = "400";
    return line;
}

// An absent journal gives an empty list, the same as a journal without lines, so comparing with a
// list of tags also checks that the journal could be read at all.
std::vector<std::string> Tags(const std::optional<JournalLines>& journal) {
    std::vector<std::string> tags;
    if (journal)
        for (const Line& line : journal->lines)
            tags.push_back(line.tag);
    return tags;
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs going on at the same time out of each
        // other's folder. Only the folder is made here, so each test starts without a journal.
        folder_ = std::filesystem::temp_directory_path() /
                  ("kerfwise-journal-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path() const { return (folder_ / "journal").string(); }
    std::string text() const {
        // Binary, so that the length of the text is the file's size in bytes; the tests below do
        // their size arithmetic on it.
        std::ifstream in(path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void cut(std::size_t bytes) const {
        // The count must not exceed the file's size, or the unsigned subtraction wraps around to a
        // huge size.
        std::filesystem::resize_file(path(), std::filesystem::file_size(path()) - bytes);
    }

    std::filesystem::path folder_;
};

TEST_F(JournalTest, EachChangeIsAppendedAndMadeAgainInTurn) {
    JournalFile journal(path());
    EXPECT_TRUE(journal.wholeDue());              // nothing written yet
    EXPECT_FALSE(journal.added(Tagged("never"))); // no journal to append to
    const std::vector<Line> lines{Tagged("A"), Tagged("B")};
    ASSERT_TRUE(journal.write(lines, {}));
    const std::string whole = text();
    EXPECT_FALSE(journal.wholeDue());
    EXPECT_TRUE(journal.added(Tagged("C")));
    // Positions refer to the lines as they stand at that moment: A B C becomes B C, the restore
    // puts A back in front, removing position 2 then takes out C, and D lands at the end, which
    // gives A B D.
    EXPECT_TRUE(journal.removed(0));
    EXPECT_TRUE(journal.restored(0, Tagged("A")));
    EXPECT_TRUE(journal.removed(2));
    EXPECT_TRUE(journal.added(Tagged("D")));
    // Appended: what was there stands as it was, and the changes follow in turn.
    const std::string now = text();
    ASSERT_EQ(now.substr(0, whole.size()), whole);
    const std::string entries = now.substr(whole.size());
    EXPECT_TRUE(entries.starts_with("add ")) << entries;
    // Each searched text starts with the line break that ends the entry before it and runs into
    // the start of the next entry, so a match proves the two entries are neighbours and in order.
    const auto first = entries.find("\nremove 0 0\n\nrestore 0 ");
    const auto second = entries.find("\nremove 2 0\n\nadd ");
    EXPECT_NE(first, std::string::npos) << entries;
    EXPECT_NE(second, std::string::npos) << entries;
    EXPECT_LT(first, second);
    EXPECT_EQ(Tags(ReadJournal(path())), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(JournalTest, EntriesReadAsTheyAreWritten) {
    JournalFile journal(path());
    ASSERT_TRUE(journal.write({}, {}));
    // The journal holds no lines, yet the removal of position 3 is recorded: the position is
    // written as given, not checked against the lines.
    ASSERT_TRUE(journal.removed(3));
    // The full text is spelled out, so a change in the format shows up here even when writer and
    // reader change together and still agree.
    EXPECT_EQ(text(), "kerfwise tally journal\nkept 3\n1:0\nremove 3 0\n\n");
}

TEST_F(JournalTest, AChangeCutOffLeavesTheLinesAsTheyWereBeforeIt) {
    JournalFile journal(path());
    ASSERT_TRUE(journal.write(std::vector<Line>{Tagged("A")}, {}));
    ASSERT_TRUE(journal.added(Tagged("B")));
    // Measured after B and before C, so that the difference below is the size of C's entry alone
    // and no cut reaches into B's.
    const std::size_t size = text().size();
    ASSERT_TRUE(journal.added(Tagged("C")));
    const std::size_t entry = text().size() - size;
    // The losses run from the last byte alone to all but the first byte of the entry. In each case
    // C must vanish entirely and B must stay.
    for (const std::size_t lost : {std::size_t{1}, entry / 2, entry - 1}) {
        SCOPED_TRACE(lost);
        // The cut changes the journal itself, so a full copy is set aside first and renamed back
        // afterwards; otherwise the losses would add up from one round to the next.
        std::filesystem::copy_file(path(), path() + ".whole",
                                   std::filesystem::copy_options::overwrite_existing);
        cut(lost);
        EXPECT_EQ(Tags(ReadJournal(path())), (std::vector<std::string>{"A", "B"}));
        std::filesystem::rename(path() + ".whole", path());
    }
    EXPECT_EQ(Tags(ReadJournal(path())), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(JournalTest, ALineComesBackWhole) {
    // The texts hold line breaks, commas, quotes and non-ASCII letters, and some cells are empty,
    // so a reader that split on any of these would return different lines.
    Line line = Tagged("log\n7, \"north\"");
    line.mode = Mode::Lumber;
    line.species = "\u00c9pinette";
    line.rule = "doyle";
    line.error = "line 4: Width (Inches): \"x\" is not a number.";
    line.cells = {"P3", "", "2\r\nx"};
    line.modeCell = "lumbr";
    line.kept = {"crook", ""};
    line.beyond = {"late"};
    line.results[Output::Cost] = "1,234.50";
    const std::vector<KeptColumn> kept{{"Notes", {"tag"}}, {"Scaler", {"tag", "notes", ""}}};
    JournalFile journal(path());
    ASSERT_TRUE(journal.write(std::vector<Line>{line}, kept));
    // The same line now goes through an appended entry as well as through the whole write, and
    // both copies are compared below.
    ASSERT_TRUE(journal.restored(0, line));
    const auto read = ReadJournal(path());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 2u);
    for (const Line& back : read->lines) {
        EXPECT_EQ(back.mode, line.mode);
        EXPECT_EQ(back.inputs, line.inputs);
        EXPECT_EQ(back.results, line.results);
        for (const auto field :
             {&Line::rule, &Line::species, &Line::tag, &Line::error, &Line::modeCell})
            EXPECT_EQ(back.*field, line.*field);
        EXPECT_EQ(back.cells, line.cells);
        EXPECT_EQ(back.kept, line.kept);
        EXPECT_EQ(back.beyond, line.beyond);
    }
    ASSERT_EQ(read->kept.size(), 2u);
    EXPECT_EQ(read->kept[1].name, "Scaler");
    EXPECT_EQ(read->kept[1].after, (std::vector<std::string>{"tag", "notes", ""}));
}

TEST_F(JournalTest, TheTallyIsWrittenWholeAgainOnceTheChangesOutgrowIt) {
    JournalFile journal(path());
    std::vector<Line> lines{Tagged("A"), Tagged("B"), Tagged("C"), Tagged("D")};
    ASSERT_TRUE(journal.write(lines, {}));
    const std::size_t whole = text().size();
    int appended = 0;
    // The bound of 100 ends the loop if the journal never asks to be written whole.
    while (!journal.wholeDue() && appended < 100) {
        ASSERT_TRUE(journal.added(Tagged("x")));
        ++appended;
    }
    // Each entry is a quarter of the tally of four and a little less than its first lines: the
    // fifth outgrows it.
    EXPECT_EQ(appended, 5);
    // More than twice the first size means that the appended entries together outweigh the tally
    // as it was written whole.
    EXPECT_GT(text().size(), 2 * whole);
    // The lines are brought level with what the journal already describes, 4 + 5 = 9, before they
    // are written whole again.
    lines.resize(4 + static_cast<std::size_t>(appended), Tagged("x"));
    ASSERT_TRUE(journal.write(lines, {}));
    EXPECT_FALSE(journal.wholeDue());
    EXPECT_EQ(Tags(ReadJournal(path())).size(), lines.size());
}

TEST_F(JournalTest, NoJournalOrAnotherFileReadsAsNone) {
    EXPECT_FALSE(ReadJournal(path()));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next read.
    std::ofstream(path()) << "tag,diameter\nA,24\n";
    EXPECT_FALSE(ReadJournal(path()));
    JournalFile journal(path());
    ASSERT_TRUE(journal.write({}, {}));
    EXPECT_FALSE(ReadJournal(path())); // no line in it
    journal.remove();
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_TRUE(journal.wholeDue());
    // A journal removed from under it is not made again by a change.
    EXPECT_FALSE(journal.added(Tagged("A")));
    EXPECT_FALSE(std::filesystem::exists(path()));
}

} // namespace
} // namespace kerfwise::tally
