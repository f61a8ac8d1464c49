// Where the output goes: -o writes a file under a temporary name and renames it at the end, so
// that a failed run leaves an earlier file as it was; a write that fails says why.
#include "run_scale.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kerfwise::scale::testing {
namespace {

// Runs the program through RunScale, or through a shell where limits are needed, and checks the
// exit status, the messages and what is left on disk. A good output file is compared with what the
// same load gives on standard output, so most tests spell out no results of their own. Status 2
// marks a run that could not go on, 1 a run that finished with failed rows, 0 success. Leftovers
// are found by counting names that begin with a dot, where "." and ".." alone make 2. kLoad is one
// sound sawlog row under the least header the tests need.
const std::string kLoad = "diameter,length,form_class,weight,quantity\n24,16,78,40,1\n";

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a folder that begin with `prefix`.
std::size_t NamesBeginning(const std::string& folder, const std::string& prefix) {
    std::size_t count = 0;
    // A folder that cannot be opened counts 0. The checks that expect 2 for "." would then fail,
    // which also guards the checks beside them that expect 0.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            count += std::string(entry->d_name).starts_with(prefix);
        closedir(dir);
    }
    return count;
}

using Folder = TempFolder;

TEST(ScaleOutput, OutputGoesToTheFileNamedAndNothingIsLeftBeside) {
    const Folder folder;
    const std::string target = folder.path + "/load-out.csv";
    // The two spellings of the option share one target, so the second round also replaces a file
    // that the first one made.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-o", target, "sawlog"},
          std::vector<std::string>{"--output=" + target, "sawlog"}}) {
        const ScaleRun run = RunScale(args, kLoad);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Contents(target), RunScale({"sawlog"}, kLoad).out);
        EXPECT_EQ(NamesBeginning(folder.path, "."), 2u); // "." and "..": no temporary file
    }
}

TEST(ScaleOutput, AFailedRunLeavesAnEarlierFileUntouched) {
    const Folder folder;
    const std::string target = folder.path + "/load-out.csv";
    std::ofstream(target) << "earlier\n";
    // None of the names in this header is a column that a sawlog load needs, so the run fails
    // before any row is worked out.
    const ScaleRun run = RunScale({"-o", target, "sawlog"}, "no,such,columns\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Contents(target), "earlier\n");
    EXPECT_EQ(NamesBeginning(folder.path, "."), 2u);
}

TEST(ScaleOutput, ASpreadsheetWithNoRoomForItsTemporaryFileSaysWhyAndWritesNothing) {
    const Folder folder;
    const std::string target = folder.path + "/load-out.xlsx";
    const char* const before = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string kept = before ? before : "";
    // The folder named does not exist, so a temporary file cannot be made in it, while the folder
    // of the target itself remains writable.
    setenv("TMPDIR", (folder.path + "/no-such-folder").c_str(), 1);
    const ScaleRun run = RunScale({"--format=xlsx", "-o", target, "sawlog"}, kLoad);
    // Put back before any check, so that later tests see the environment as it was. A variable
    // that was unset is removed again, since an empty one is not the same as none.
    if (before)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kerfwise-scale: standard input: cannot make a temporary file for the "
                       "spreadsheet: No such file or directory\n");
    EXPECT_EQ(NamesBeginning(folder.path, "."), 2u);
    // Not even an empty spreadsheet may stand under the target's name.
    EXPECT_EQ(NamesBeginning(folder.path, "load-out"), 0u);
}

TEST(ScaleOutput, ASpreadsheetThatCannotBeWrittenWholeSaysWhyAndLeavesNothing) {
    // Files here may not grow beyond 2 KiB, and a spreadsheet of one row is larger.
    const Folder folder;
    // Both lie outside the folder under test, so they do not show up in the counts at the end.
    const TempFile load(kLoad), err("");
    const std::string target = folder.path + "/load-out.xlsx";
    // The shell counts the limit in blocks of 512 bytes, so 4 makes 2048. Ignoring XFSZ turns the
    // signal that would kill the program into a failed write it can report, and an ignored signal
    // stays ignored across exec. With exec the program takes the shell's place and its exit status
    // is the one returned. TMPDIR points into the folder so that a temporary file left behind
    // would be counted.
    const std::string command = "ulimit -f 4; trap '' XFSZ; TMPDIR='" + folder.path +
                                "' exec '" KERFWISE_SCALE_PROGRAM "' --format=xlsx -o '" + target +
                                "' sawlog < '" + load.path() + "' 2>'" + err.path() + "'";
    const int status = std::system(command.c_str());
    // Ending by a signal would make this false; the program has to exit by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The library that writes it tells its own errors first (and a coverage build's counts,
    // which cannot be written either, are told after).
    const std::string told = Contents(err.path());
    // The line break at the front requires the message to start a line of its own, after what the
    // library has told; searching rather than comparing allows for text on either side.
    EXPECT_NE(told.find("\nkerfwise-scale: standard input: cannot write the spreadsheet: Zip "
                        "generic error ZIP_ERRNO while creating the xlsx file.\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(NamesBeginning(folder.path, "."), 2u);
    // The spreadsheet's own temporary file is looked for by its prefix, as it has no leading dot
    // for the check above to count.
    EXPECT_EQ(NamesBeginning(folder.path, "kerfwise-scale-"), 0u);
    EXPECT_EQ(NamesBeginning(folder.path, "load-out"), 0u);
}

TEST(ScaleOutput, ItWillNotWriteOverItsOwnInput) {
    const TempFile input(kLoad);
    // The same path is both the output and the input. The message carries no input name after the
    // program's, unlike the failures met while a load is being worked out.
    const ScaleRun run = RunScale({"-o", input.path(), "sawlog", input.path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kerfwise-scale: will not write " + input.path() + ": it is the input\n");
    EXPECT_EQ(Contents(input.path()), kLoad);
}

TEST(ScaleOutput, AReadOnlyFileIsRefusedAsTheShellRefusesIt) {
    const Folder folder;
    const std::string target = folder.path + "/load-out.csv";
    std::ofstream(target) << "earlier\n";
    // The folder stays writable, so a rename could still replace this file. The refusal has to
    // come from the file's own permissions, not from the rename.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    const ScaleRun run = RunScale({"-o", target, "sawlog"}, kLoad);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kerfwise-scale: cannot write " + target + ": Permission denied\n");
    EXPECT_EQ(Contents(target), "earlier\n");
    EXPECT_EQ(NamesBeginning(folder.path, "."), 2u);
}

TEST(ScaleOutput, SymbolicLinksInALoopAreRefusedAsTheShellRefusesThem) {
    const Folder folder;
    const std::string first = folder.path + "/first.csv", second = folder.path + "/second.csv";
    // A symbolic link may name something that does not exist yet, so the first can point to the
    // second before that is made.
    ASSERT_EQ(symlink(second.c_str(), first.c_str()), 0);
    ASSERT_EQ(symlink(first.c_str(), second.c_str()), 0);
    const ScaleRun run = RunScale({"-o", first, "sawlog"}, kLoad);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "kerfwise-scale: cannot write " + first + ": Too many levels of symbolic links\n");
    for (const std::string& link : {first, second}) {
        struct stat status {};
        // lstat looks at the link itself; stat would follow the loop and fail.
        ASSERT_EQ(lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << link;
    }
    EXPECT_EQ(NamesBeginning(folder.path, "."), 2u);
}

TEST(ScaleOutput, ASymbolicLinkIsWrittenThroughToItsTarget) {
    const Folder folder;
    ASSERT_EQ(mkdir((folder.path + "/kept").c_str(), 0755), 0);
    const std::string target = folder.path + "/kept/load-out.csv";
    const std::string link = folder.path + "/latest.csv";
    std::ofstream(target) << "earlier\n";
    ASSERT_EQ(symlink("kept/load-out.csv", link.c_str()), 0); // relative to the link's folder
    // A link to a file not there yet makes the file, as `>` does.
    const std::string dangling = folder.path + "/next.csv";
    ASSERT_EQ(symlink("kept/next-out.csv", dangling.c_str()), 0);
    // The first name replaces an existing file and the second creates one; in both cases the name
    // given must still be a link afterwards.
    for (const std::string& name : {link, dangling}) {
        const ScaleRun run = RunScale({"-o", name, "sawlog"}, kLoad);
        EXPECT_EQ(run.status, 0) << run.err;
        struct stat status {};
        ASSERT_EQ(lstat(name.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << name; // still a link
        EXPECT_EQ(Contents(name), RunScale({"sawlog"}, kLoad).out);
    }
    // Read by its own path as well, which shows that the file behind the link was replaced and not
    // some other one.
    EXPECT_EQ(Contents(target), RunScale({"sawlog"}, kLoad).out);
    // Looked for in the target's folder, because a temporary file made beside the target would be
    // there and not beside the link.
    EXPECT_EQ(NamesBeginning(folder.path + "/kept", "."), 2u);
}

TEST(ScaleOutput, AWriteThatFailsNamesTheOutputAndWhy) {
    // Each write to /dev/full fails with "No space left on device". Here it takes the place of
    // standard output, and the message names the output that way rather than by path.
    const ScaleRun toStandardOutput = RunScale({"sawlog"}, kLoad, "/dev/full");
    EXPECT_EQ(toStandardOutput.status, 2);
    EXPECT_EQ(toStandardOutput.err, "kerfwise-scale: standard input: cannot write the standard "
                                    "output: No space left on device\n");
    // Named with -o, the device opens without complaint and fails only once there is something to
    // write, so the message includes the input being worked on.
    const ScaleRun toFile = RunScale({"-o", "/dev/full", "sawlog"}, kLoad);
    EXPECT_EQ(toFile.status, 2);
    EXPECT_EQ(toFile.err,
              "kerfwise-scale: standard input: cannot write /dev/full: No space left on device\n");
    // Here it is opening that fails, before the input plays a part, so "standard input:" is absent
    // from the message.
    const ScaleRun noFolder = RunScale({"-o", "/nonexistent/out.csv", "sawlog"}, kLoad);
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.err,
              "kerfwise-scale: cannot write /nonexistent/out.csv: No such file or directory\n");
}

TEST(ScaleOutput, AWriteThatFailsStopsTheReadingAtTheFirstFullBuffer) {
    // The header and the first row come to 65536 bytes, the most the output holds back: they
    // are written, the write fails, and the bad row after them is never read.
    const struct {
        const char* format;
        // The length of the note that fills the buffer exactly. For CSV the header is 96 bytes,
        // the cells before the note 14, and the results with their delimiters and line break 22:
        // 96 + 14 + 65404 + 22 = 65536. TSV needs no quotes around "3,303", which saves 2 bytes,
        // so its note is 2 longer. A change in the output columns or in the buffer's size changes
        // these numbers.
        std::size_t note;
    } cases[] = {{"--format=csv", 65404}, {"--format=tsv", 65406}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The total is left out and there is one job, so that the bytes counted above are all
        // there is before the failure.
        const ScaleRun run = RunScale({"--jobs=1", c.format, "--no-total", "sawlog"},
                                      "diameter,length,form_class,weight,quantity,note\n"
                                      "24,16,78,40,1," +
                                          std::string(c.note, 'x') + "\nx,16,78,40,1,n\n",
                                      "/dev/full");
        EXPECT_EQ(run.status, 2);
        // The whole of the messages is compared: had the third line been read, its diameter of x
        // would have been told as a failed row.
        EXPECT_EQ(run.err, "kerfwise-scale: standard input: cannot write the standard output: No "
                           "space left on device\n");
    }
}

TEST(ScaleOutput, JsonStaysValidAroundDamagedRecords) {
    // The first row has a stray quote inside 7"8 and the second is sound. The damaged one keeps
    // its input cells, with the quote escaped, has empty results and carries its error; the total
    // counts 1 of 2 rows. Every record has the same keys, and the last has no comma after it.
    const ScaleRun run =
        RunScale({"--format=json", "sawlog"}, "diameter,length,form_class,weight,quantity\n"
                                              "24,16,7\"8,40,1\n"
                                              "24,16,78,40,1\n");
    // A failed row gives 1, not 2: the output is still complete.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "[\n"
              "{\"diameter\":\"24\",\"length\":\"16\",\"form_class\":\"7\\\"8\",\"weight\":\"40\","
              "\"quantity\":\"1\",\"total_weight\":\"\",\"doyle\":\"\",\"international\":\"\","
              "\"scribner\":\"\",\"error\":\"A double quote stands inside a field that does not "
              "begin with one, or after the quote that closes a field; line 2 is kept as it "
              "stands.\"},\n"
              "{\"diameter\":\"24\",\"length\":\"16\",\"form_class\":\"78\",\"weight\":\"40\","
              "\"quantity\":\"1\",\"total_weight\":\"3,303\",\"doyle\":\"400\","
              "\"international\":\"425\",\"scribner\":\"400\",\"error\":\"\"},\n"
              "{\"diameter\":\"total (1 of 2 rows)\",\"length\":\"\",\"form_class\":\"\","
              "\"weight\":\"\",\"quantity\":\"\",\"total_weight\":\"3,303\",\"doyle\":\"400\","
              "\"international\":\"425\",\"scribner\":\"400\",\"error\":\"\"}\n"
              "]\n");
}

} // namespace
} // namespace kerfwise::scale::testing
