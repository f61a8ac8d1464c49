// kerfwise-docs: writes the lists the rows give into the documents, between their marks.
//   kerfwise-docs [--check] FILE...
// A block starts at a line "<!-- rows: NAME ... -->" (Markdown, XML) or ".\" rows: NAME ..."
// (troff) and ends at the next "<!-- end of rows -->" or ".\" end of rows"; what stands between
// is replaced by the block's text (doc_blocks.h). With --check nothing is written, and the exit
// status is 1 when a file is not as the rows give it. Exit status 2: a file cannot be read or
// written, or its marks are wrong.
#include "docs/doc_blocks.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kerfwise::docs::Kind;

struct Marks {
    std::string_view begin; // followed by the block's name
    std::string_view end;
};

Marks MarksOf(Kind kind) {
    if (kind == Kind::Troff) return {".\\\" rows: ", ".\\\" end of rows"};
    return {"<!-- rows: ", "<!-- end of rows -->"};
}

std::optional<Kind> KindOf(std::string_view path) {
    if (path.ends_with(".md")) return Kind::Markdown;
    if (path.ends_with(".xml")) return Kind::Xml;
    if (path.ends_with(".1")) return Kind::Troff;
    return std::nullopt;
}

std::string_view Trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The document with each block's text as the rows give it; nothing, and a message on `problem`,
// where its marks are wrong.
std::optional<std::string> Rewritten(const std::string& text, Kind kind, std::string& problem) {
    const Marks marks = MarksOf(kind);
    std::istringstream lines(text);
    std::string out;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        out += line + "\n";
        const std::string_view start = Trimmed(line);
        if (!start.starts_with(marks.begin)) continue;
        const std::string_view rest = start.substr(marks.begin.size());
        const std::string name(rest.substr(0, rest.find_first_of(" ;")));
        const auto block = kerfwise::docs::BlockText(kind, name);
        if (!block) {
            problem = "line " + std::to_string(number) + ": no block \"" + name + "\"";
            return std::nullopt;
        }
        bool ended = false;
        while (!ended && std::getline(lines, line)) {
            ++number;
            ended = Trimmed(line) == marks.end;
        }
        if (!ended) {
            problem = "the block \"" + name + "\" has no end mark";
            return std::nullopt;
        }
        out += *block + line + "\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> paths;
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument == "--check")
            check = true;
        else
            paths.emplace_back(argument);
    }
    if (paths.empty()) {
        std::cerr << "usage: kerfwise-docs [--check] FILE...\n";
        return 2;
    }
    int status = 0;
    for (const std::string& path : paths) {
        const auto kind = KindOf(path);
        std::ifstream in(path, std::ios::binary);
        if (!kind || !in) {
            std::cerr << "kerfwise-docs: " << path << ": cannot read it as a document\n";
            return 2;
        }
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string problem;
        const auto rewritten = Rewritten(text, *kind, problem);
        if (!rewritten) {
            std::cerr << "kerfwise-docs: " << path << ": " << problem << "\n";
            return 2;
        }
        if (*rewritten == text) continue;
        if (check) {
            std::cerr << "kerfwise-docs: " << path
                      << ": its lists are not as the rows give them; run scripts/update-docs\n";
            status = 1;
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!(out << *rewritten) || !out.flush()) {
            std::cerr << "kerfwise-docs: " << path << ": cannot write it\n";
            return 2;
        }
        std::cout << "kerfwise-docs: wrote " << path << "\n";
    }
    return status;
}
