// The output file on its own: written under a temporary name beside the file named, which it
// takes, with the earlier file's permissions, only when committed.
#include "run_scale.h"
#include "scale/output_file.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kerfwise::scale {
namespace {

// Drives OutputFile directly and judges it by what the file system then holds: the names in a
// folder, the bytes of a file, its permission bits. Folder adds a listing to the shared temporary
// folder and leaves out "." and "..", so one name found means exactly one file, temporary or
// final. The order of calls is open, write, then commit or abandon; open gives an empty string
// when it succeeds and a message when it does not. Because a file appears under its own name only
// after commit, the tests look at the folder both before and after that call.
struct Folder : testing::TempFolder {
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* dir = opendir(path.c_str())) {
            while (const dirent* entry = readdir(dir))
                if (const std::string name = entry->d_name; name != "." && name != "..")
                    found.push_back(name);
            closedir(dir);
        }
        return found;
    }
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t Permissions(const std::string& path) {
    struct stat status {};
    // EXPECT, since ASSERT cannot be used in a function that returns a value. Should stat fail,
    // the zeroed status gives permissions of 0, which match none of the modes expected below.
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky bits along
    // with the nine ordinary ones; 04604 below could not be compared without them.
    return status.st_mode & 07777;
}

TEST(OutputFile, WrittenBesideUnderATemporaryNameAndNamedWhenCommitted) {
    const Folder folder;
    const std::string path = folder.path + "/out.csv";
    OutputFile output;
    ASSERT_EQ(output.open(path, nullptr), "");
    EXPECT_EQ(output.name(), path);
    ASSERT_TRUE(output.write("a,b\n"));
    const std::vector<std::string> during = folder.names();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(during[0].starts_with(".out.csv.")) << during[0];
    // The template's length matters, not its letters: ".out.csv." is 9 characters and the random
    // part 6, so 15 in all.
    EXPECT_EQ(during[0].size(), std::string(".out.csv.XXXXXX").size());
    ASSERT_TRUE(output.commit());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"out.csv"});
    EXPECT_EQ(Contents(path), "a,b\n");
    EXPECT_TRUE(output.commit()); // once only
}

TEST(OutputFile, AbandonedItLeavesTheEarlierFileAsItWas) {
    const Folder folder;
    const std::string path = folder.path + "/out.csv";
    std::ofstream(path) << "earlier\n";
    // The second round makes no call to abandon and leaves it to the destructor at the end of the
    // inner scope. That scope must close before the folder is looked at.
    for (const bool explicitly : {true, false}) {
        {
            OutputFile output;
            ASSERT_EQ(output.open(path, nullptr), "");
            ASSERT_TRUE(output.write("later\n"));
            if (explicitly) output.abandon();
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{"out.csv"});
        EXPECT_EQ(Contents(path), "earlier\n");
    }
}

TEST(OutputFile, ANewFileTakesTheUmaskAnEarlierOneKeepsItsPermissions) {
    const Folder folder;
    // umask has no form that merely reads: it sets a mask and returns the one before, kept here to
    // be put back. A new file then gets 0666 without the bits of 027, which is 0640.
    const mode_t mask = umask(027);
    {
        OutputFile output;
        ASSERT_EQ(output.open(folder.path + "/new.csv", nullptr), "");
        ASSERT_TRUE(output.commit());
    }
    EXPECT_EQ(Permissions(folder.path + "/new.csv"), 0640u);
    // Restores the mask and, by the value returned, shows that neither open nor commit left the
    // process with a different one.
    EXPECT_EQ(umask(mask), 027u);

    const std::string earlier = folder.path + "/earlier.csv";
    std::ofstream(earlier) << "earlier\n";
    // A mode that creation under a umask would not give: set-user-ID, read and write for the
    // owner, nothing for the group, read for others. Finding it afterwards means it was carried
    // over from the earlier file.
    ASSERT_EQ(chmod(earlier.c_str(), 04604), 0);
    OutputFile output;
    ASSERT_EQ(output.open(earlier, nullptr), "");
    ASSERT_TRUE(output.commit());
    EXPECT_EQ(Permissions(earlier), 04604u);
}

TEST(OutputFile, ANameWithoutAFolderIsWrittenInTheCurrentOne) {
    const Folder folder;
    // With a null buffer getcwd allocates the string itself, hence the free below.
    char* const was = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    {
        OutputFile output;
        // EXPECT from here until the folder is changed back: a failed ASSERT would return at once
        // and leave the whole test process in the temporary folder.
        EXPECT_EQ(output.open("out.csv", nullptr), "");
        EXPECT_EQ(folder.names().size(), 1u);
        EXPECT_TRUE(output.write("x"));
        EXPECT_TRUE(output.commit());
    }
    EXPECT_EQ(chdir(was), 0);
    std::free(was);
    EXPECT_EQ(Contents(folder.path + "/out.csv"), "x");
}

TEST(OutputFile, ADeviceIsWrittenAsItIs) {
    OutputFile output;
    ASSERT_EQ(output.open("/dev/null", nullptr), "");
    EXPECT_TRUE(output.write("x"));
    EXPECT_TRUE(output.commit());
    // Renaming a temporary file over the device would have left a regular file there; it must
    // still be a character device.
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST(OutputFile, TheInputAndWhatCannotBeWrittenAreRefused) {
    const Folder folder;
    const std::string path = folder.path + "/in.csv";
    std::ofstream(path) << "in\n";
    struct stat input {};
    ASSERT_EQ(stat(path.c_str(), &input), 0);
    OutputFile same;
    EXPECT_EQ(same.open(path, &input), "will not write " + path + ": it is the input");
    OutputFile other;
    // The same input status with a different path is accepted, so the refusal depends on the file
    // named and not on an input being given.
    EXPECT_EQ(other.open(folder.path + "/out.csv", &input), "");
    OutputFile inputNotAFile;
    // With a null input there is nothing to compare with, and the path refused above opens. It is
    // not committed, so in.csv is not replaced.
    EXPECT_EQ(inputNotAFile.open(path, nullptr), "");
    OutputFile noFolder;
    EXPECT_EQ(noFolder.open(folder.path + "/none/out.csv", nullptr),
              "cannot write " + folder.path + "/none/out.csv: No such file or directory");
    // A folder is no device to write as it is: refused, and the output stays the standard one,
    // with nothing to commit.
    OutputFile aFolder;
    EXPECT_EQ(aFolder.open(folder.path, nullptr),
              "cannot write " + folder.path + ": Is a directory");
    EXPECT_TRUE(aFolder.commit());
    OutputFile standard;
    EXPECT_EQ(standard.open("-", nullptr), "");
    EXPECT_EQ(standard.name(), "the standard output");
}

} // namespace
} // namespace kerfwise::scale
