// --jobs: many threads write byte for byte what one writes, on a load of 200,000 rows written
// here with every kind of record a chunk may begin or end on.
#include "run_scale.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

constexpr std::size_t kRows = 200'000;

// Sawlog rows, most of them plain; among them quoted notes holding commas, quotes and line
// ends, rows ending in a carriage return and a line feed or in a carriage return alone, empty
// lines, fields that are not numbers, rows of too many or too few fields, negative and huge
// values, prices whose costs add up to more than can be counted, and text beyond ASCII.
std::string Load(unsigned seed, std::size_t rows) {
    std::mt19937 random(seed);
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    std::string load = "tag,diameter,length,form_class,weight,quantity,price,rule,note\n";
    static const char* const kRules[] = {"doyle", "international", "scribner", "", "Doyle"};
    for (std::size_t i = 0; i < rows; ++i) {
        std::string note;
        std::string end = "\n";
        std::string diameter = std::to_string(4 + pick(45));
        std::string price = std::to_string(25 * (1 + pick(80)));
        switch (pick(40)) {
        case 0:
            note = "\"a, quoted \"\"note\"\"\nover two lines\"";
            break;
        case 1:
            note = "\"\r\n\"";
            break;
        case 2:
            end = "\r\n";
            break;
        case 3:
            end = "\r";
            break;
        case 4:
            end = "\n\n\n";
            break;
        case 5:
            diameter = "24a";
            break;
        case 6:
            diameter = "-" + diameter;
            break;
        case 7:
            diameter = "99999999999";
            break;
        case 8:
            note = "\xC3\x89pinette";
            break;
        case 9:
            note = "extra,cells";
            break;
        case 10:
            diameter = ".5";
            break;
        case 11: // priced so high that the total of the costs leaves 64 bits on the way
            price = "900000000000000";
            break;
        default:
            break;
        }
        if (pick(200) == 0) {
            load += "short,row" + end;
            continue;
        }
        load += "L" + std::to_string(i) + "," + diameter + "," + std::to_string(1 + pick(40)) +
                "," + std::to_string(66 + pick(35)) + "," + std::to_string(10 + pick(66)) + "," +
                std::to_string(1 + pick(25)) + "," + price + "," + kRules[pick(5)] + "," + note +
                end;
    }
    return load;
}

// The run with one thread, after comparing it with the run with eight.
ScaleRun ExpectSameRuns(const std::vector<std::string>& args, const std::string& load) {
    std::vector<std::string> one = {"--jobs=1"}, eight = {"--jobs=8"};
    one.insert(one.end(), args.begin(), args.end());
    eight.insert(eight.end(), args.begin(), args.end());
    const ScaleRun single = RunScale(one, load);
    const ScaleRun many = RunScale(eight, load);
    EXPECT_GT(single.out.size(), load.size()) << single.err;
    EXPECT_EQ(single.status, many.status);
    // Compared whole, and where they part when they do.
    EXPECT_EQ(single.out.size(), many.out.size());
    const auto parted =
        std::mismatch(single.out.begin(), single.out.end(), many.out.begin(), many.out.end());
    EXPECT_TRUE(parted.first == single.out.end())
        << "the outputs part at byte " << parted.first - single.out.begin() << ": \""
        << std::string(parted.first, single.out.end()).substr(0, 80) << "\"";
    EXPECT_EQ(single.err, many.err);
    return single;
}

TEST(ScaleJobs, EightThreadsWriteWhatOneWrites) {
    const std::string load = Load(16, kRows);
    for (const char* format : {"--format=csv", "--format=tsv", "--format=json"}) {
        SCOPED_TRACE(format);
        const ScaleRun single = ExpectSameRuns({format, "sawlog"}, load);
        EXPECT_NE(single.out.find("Too large to calculate: the total of cost."), std::string::npos);
    }
}

TEST(ScaleJobs, EightThreadsStopWhereOneStops) {
    // A quote left open stops the run; what was written before it, the message and the status
    // are the same.
    std::string load = Load(17, kRows);
    load.insert(load.size() * 3 / 4, "L0,24,16,78,40,1,,,\"open\n");
    ExpectSameRuns({"sawlog"}, load);
}

TEST(ScaleJobs, EightThreadsTellDamagedRecordsAsOneDoes) {
    // Damaged records among sound lines, so that the lines after each are read again from where
    // the damage ends, on either side of a batch's or a read's end: a NUL byte, a byte that is
    // not UTF-8, stray quotes, a quote opened in a plain cell and closed only by a note lines
    // later, a line end doubled after a carriage return; and a last line with no line end.
    using namespace std::string_view_literals;
    static constexpr std::array kDamaged = {
        "L,24,16,78,40,1,200,doyle,a NUL \0 here\n"sv,
        "L,24,16,78,40,1,200,doyle,\xE9pinette\n"sv,
        "L,2\"4,16,78,40,1,200,doyle,\n"sv,
        "L,\"24\"x,16,78,40,1,200,doyle,\n"sv,
        "L,24,16,78,40,1,200,doyle,\"open\n"sv,
        "L,24,16,78,40,1,200,doyle,\r\r\n"sv,
    };
    const std::string sound = Load(18, kRows);
    std::string load;
    std::size_t inserted = 0;
    for (std::size_t from = 0; from < sound.size();) {
        const std::size_t end = std::min(sound.find('\n', from + 4093), sound.size() - 1) + 1;
        load.append(sound, from, end - from);
        from = end;
        load += kDamaged[inserted++ % kDamaged.size()];
    }
    load += "L,24,16,78,40,1,200,doyle,no line end";
    const ScaleRun single = ExpectSameRuns({"--verbose", "--encoding=UTF-8", "sawlog"}, load);
    for (const char* told :
         {"A NUL byte stands in the text", "The text is not UTF-8",
          "A double quote stands inside a field", "A quoted field runs from line"})
        EXPECT_NE(single.err.find(told), std::string::npos) << told;
    EXPECT_NE(single.out.find("\nL,24,16,78,40,1,200,doyle,no line end,"), std::string::npos);
    // The lines are cut at the delimiter the header was cut at.
    for (const char delimiter : {';', '\t', '|'}) {
        SCOPED_TRACE(delimiter);
        std::string other = load;
        std::replace(other.begin(), other.end(), ',', delimiter);
        ExpectSameRuns({"--encoding=UTF-8", "sawlog"}, other);
    }
}

TEST(ScaleJobs, EmptyLinesAmongPlainOnesAreCountedByEveryThread) {
    // No quote anywhere, so that the lines go to the threads in blocks that they cut apart.
    std::string load = "diameter,length,form_class,weight,quantity\n";
    for (int i = 0; i < 30'000; ++i) {
        if (i % 7 == 3) load += i % 2 ? "\n" : "\r\n";
        load += i % 11 == 5 ? "24,16,0,40,1\n" : "24,16,78,40,1\n";
    }
    const ScaleRun single = ExpectSameRuns({"sawlog"}, load);
    EXPECT_EQ(single.err.substr(0, single.err.find('\n')),
              "kerfwise-scale: standard input: row 6 (line 8): Form Class must be more than 0: 0.");
}

TEST(ScaleJobs, QuotedCellsOnEveryLineAreReadAsTheyStand) {
    // Quoted cells on every line, which the threads read line by line, and now and then one
    // that runs over a line end, which they must not cut there.
    const std::string header = "tag,diameter,length,form_class,weight,quantity,price,rule";
    const std::string results = ",\"3,303\",400,425,400,80.00,\n";
    std::string load = header + "\n", expected = header + ",total_weight,doyle,international,"
                                                          "scribner,cost,error\n";
    for (int i = 0; i < 20'000; ++i) {
        const std::string tag = i % 997 == 0 ? "\"L" + std::to_string(i) + ",\nsouth \"\"B\"\"\""
                                             : "\"L" + std::to_string(i) + ", north\"";
        load += tag + ",24,16,78,40,1,\"200\",doyle\n";
        expected += tag + ",24,16,78,40,1,200,doyle" + results;
    }
    expected += "total (20000 rows),,,,,,,,\"66,060,000\",\"8,000,000\",\"8,500,000\","
                "\"8,000,000\",\"1,600,000.00\",\n";
    for (const char* jobs : {"--jobs=1", "--jobs=8"}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale({jobs, "sawlog"}, load);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto parted =
            std::mismatch(expected.begin(), expected.end(), run.out.begin(), run.out.end());
        EXPECT_TRUE(parted.first == expected.end() && run.out.size() == expected.size())
            << "the output parts from the expected at byte " << parted.first - expected.begin()
            << ": \"" << std::string(parted.second, run.out.end()).substr(0, 80) << "\"";
    }
}

TEST(ScaleJobs, JobsTakeANumberOfThreads) {
    for (const char* jobs : {"--jobs=0", "--jobs=x", "--jobs=2x", "--jobs=-1", "--jobs="}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale({jobs, "sawlog"}, "diameter\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--jobs takes a number of threads from 1 to"), std::string::npos)
            << run.err;
    }
}

} // namespace
} // namespace kerfwise::scale::testing
