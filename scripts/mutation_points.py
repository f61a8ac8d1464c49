"""Mutation points of C++ sources, found in the syntax tree that libclang builds from the
project's compile_commands.json. Used by scripts/mutate; no other use.

A mutant is one edit of one file: the bytes [start, end) replaced by a text. Its key names it
without a line number, so that a list of keys survives edits elsewhere in the file:
    file | enclosing function | operator | original => replacement #occurrence
where the occurrence counts the mutants with the same file, function, operator and texts in
the order of the source.
"""
import json
import os
import subprocess
import sys

# Debian's python3-clang installs the binding for its own interpreter; another python3 on PATH
# reaches it through this folder.
DEBIAN_PYTHON = "/usr/lib/python3/dist-packages"
LIBRARY = "/usr/lib/x86_64-linux-gnu/libclang-14.so.1"


def load_clang(root):
    """The libclang binding, installed through scripts/lib.sh when it is missing."""
    subprocess.run(["bash", "-c", f'source "{root}/scripts/lib.sh" && '
                    'ensure_packages "${KERFWISE_MUTATE_PACKAGES[@]}"'], check=True)
    if DEBIAN_PYTHON not in sys.path:
        sys.path.append(DEBIAN_PYTHON)
    import clang.cindex as cindex
    if not cindex.Config.loaded:
        cindex.Config.set_library_file(LIBRARY)
    return cindex


RELATIONAL = {"<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"], "==": ["!="], "!=": ["=="]}
ARITHMETIC = {"+": ["-"], "-": ["+"], "*": ["/"], "/": ["*"], "%": ["/"],
              "+=": ["-="], "-=": ["+="], "*=": ["/="], "/=": ["*="]}
LOGICAL = {"&&": ["||"], "||": ["&&"]}
STEP = {"++": ["--"], "--": ["++"]}
# Returned values that {} returns too: dropping them changes nothing.
EMPTY_RETURNS = {"{}", "0", "false", "nullptr", "std::nullopt", "\"\"", "0.0", "std::string()",
                 "std::string{}"}


def one_line(text):
    return " ".join(text.split())


class Finder:
    def __init__(self, cindex, targets, root):
        self.ci = cindex
        self.K = cindex.CursorKind
        self.targets = targets  # absolute path -> repository path
        self.root = root
        self.found = {}  # (file, start, end, replacement) -> mutant
        self.sources = {}

    def text(self, path):
        if path not in self.sources:
            with open(path, "rb") as f:
                self.sources[path] = f.read()
        return self.sources[path]

    def add(self, cursor_file, start, end, replacement, operator, function, original=None):
        source = self.text(cursor_file)
        before = source[start:end].decode()
        key = (self.targets[cursor_file], start, end, replacement)
        if key in self.found or before == replacement:
            return
        line = source.count(b"\n", 0, start) + 1
        self.found[key] = {"file": self.targets[cursor_file], "source": source,
                           "start": start, "end": end,
                           "replacement": replacement, "operator": operator,
                           "function": function, "line": line,
                           "original": one_line(original if original is not None else before)}

    def walk(self, cursor, function, parent):
        K = self.K
        location = cursor.location
        path = os.path.realpath(location.file.name) if location.file else None
        kind = cursor.kind
        if kind in (K.FUNCTION_DECL, K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR,
                    K.FUNCTION_TEMPLATE, K.CONVERSION_FUNCTION):
            function = self.qualified(cursor)
        elif kind == K.VAR_DECL and function is None:
            function = self.qualified(cursor)
        if path in self.targets and cursor.extent.start.file is not None and \
                os.path.realpath(cursor.extent.start.file.name) == path:
            try:
                self.visit(cursor, path, function or "<file>", parent)
            except (ValueError, IndexError):
                pass
        elif path is not None and path not in self.targets and kind != K.TRANSLATION_UNIT:
            return  # nothing of a target file lies inside another file's declarations
        for child in cursor.get_children():
            self.walk(child, function, cursor)

    def qualified(self, cursor):
        names = []
        while cursor is not None and cursor.kind != self.K.TRANSLATION_UNIT:
            if cursor.spelling:
                names.append(cursor.spelling)
            cursor = cursor.semantic_parent
        return "::".join(reversed(names))

    def operator_token(self, cursor, children):
        after = children[0].extent.end.offset
        for token in cursor.get_tokens():
            if token.extent.start.offset >= after:
                return token
        return None

    def visit(self, cursor, path, function, parent):
        K = self.K
        kind = cursor.kind
        children = list(cursor.get_children())
        if kind in (K.BINARY_OPERATOR, K.COMPOUND_ASSIGNMENT_OPERATOR) and len(children) == 2:
            token = self.operator_token(cursor, children)
            if token is not None:
                spelling = token.spelling
                for table, name in ((RELATIONAL, "relational"), (ARITHMETIC, "arithmetic"),
                                    (LOGICAL, "logical")):
                    for replacement in table.get(spelling, []):
                        self.add(path, token.extent.start.offset, token.extent.end.offset,
                                 replacement, name, function)
        elif kind == K.UNARY_OPERATOR:
            tokens = list(cursor.get_tokens())
            for token in (tokens[:1] + tokens[-1:]) if tokens else []:
                for replacement in STEP.get(token.spelling, []):
                    self.add(path, token.extent.start.offset, token.extent.end.offset,
                             replacement, "arithmetic", function)
            if tokens and tokens[0].spelling == "!" and children:
                inner = children[0].extent
                self.add(path, cursor.extent.start.offset, cursor.extent.end.offset,
                         self.text(path)[inner.start.offset:inner.end.offset].decode(),
                         "negation dropped", function)
        elif kind == K.INTEGER_LITERAL:
            tokens = list(cursor.get_tokens())
            if len(tokens) == 1:
                self.constant(path, tokens[0], function)
        elif kind in (K.IF_STMT, K.WHILE_STMT, K.FOR_STMT, K.DO_STMT):
            self.condition(cursor, path, function)
        elif kind == K.CONDITIONAL_OPERATOR and children:
            self.negate(path, children[0].extent.start.offset, children[0].extent.end.offset,
                        function)
        elif kind == K.RETURN_STMT and children:
            value = children[0].extent
            text = one_line(self.text(path)[value.start.offset:value.end.offset].decode())
            if text not in EMPTY_RETURNS:
                self.add(path, value.start.offset, value.end.offset, "{}",
                         "return value dropped", function)
        if cursor.kind.is_expression() and self.statement(cursor, path, parent):
            self.add(path, cursor.extent.start.offset, cursor.extent.end.offset, "(void)0",
                     "statement dropped", function)
        elif kind in (K.BREAK_STMT, K.CONTINUE_STMT):
            self.add(path, cursor.extent.start.offset, cursor.extent.end.offset, "(void)0",
                     "statement dropped", function)

    def statement(self, cursor, path, parent):
        """Whether an expression stands as a statement of its own: a semicolon follows it."""
        K = self.K
        if parent is None or parent.kind not in (K.COMPOUND_STMT, K.IF_STMT, K.FOR_STMT,
                                                 K.WHILE_STMT, K.CASE_STMT, K.DEFAULT_STMT):
            return False
        if parent.kind == K.FOR_STMT and \
                list(parent.get_children())[-1].extent.start.offset != cursor.extent.start.offset:
            return False  # the loop's own parts, not its body
        source = self.text(path)
        end = cursor.extent.end.offset
        rest = source[end:end + 80].lstrip()
        return rest.startswith(b";")

    def constant(self, path, token, function):
        spelling = token.spelling
        digits = spelling.rstrip("uUlLzZ")
        suffix = spelling[len(digits):]
        try:
            value = int(digits.replace("'", ""), 0)
        except ValueError:
            return
        for step in (1, -1):
            changed = value + step
            if changed < 0:
                continue
            text = str(changed)
            if digits.lower().startswith("0x"):
                text = digits[:2] + (f"{changed:X}" if digits[2:].isupper() else f"{changed:x}")
            self.add(path, token.extent.start.offset, token.extent.end.offset, text + suffix,
                     "constant", function)

    def condition(self, cursor, path, function):
        tokens = list(cursor.get_tokens())
        K = self.K
        if cursor.kind == K.DO_STMT:
            # do body while (condition); the last parenthesis pair.
            closes = [i for i, t in enumerate(tokens) if t.spelling == "while"]
            if not closes:
                return
            tokens = tokens[closes[-1]:]
        i = 0
        while i < len(tokens) and tokens[i].spelling != "(":
            if tokens[i].spelling == "constexpr":
                return
            i += 1
        if i == len(tokens):
            return
        depth, parts, start = 0, [], i + 1
        for j in range(i, len(tokens)):
            s = tokens[j].spelling
            if s in ("(", "[", "{"):
                depth += 1
            elif s in (")", "]", "}"):
                depth -= 1
                if depth == 0:
                    parts.append((start, j))
                    break
            elif s == ";" and depth == 1:
                parts.append((start, j))
                start = j + 1
            elif s == ":" and depth == 1 and cursor.kind == K.FOR_STMT:
                return  # a range for has no condition
        if not parts:
            return
        first, last = parts[1] if cursor.kind == K.FOR_STMT and len(parts) == 3 else parts[-1]
        if first >= last:
            return
        self.negate(path, tokens[first].extent.start.offset, tokens[last - 1].extent.end.offset,
                    function)

    def negate(self, path, start, end, function):
        original = self.text(path)[start:end].decode()
        self.add(path, start, end, f"!({original})", "condition negated", function,
                 original=original)


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        return json.load(f)


def arguments(entry):
    if "arguments" in entry:
        args = list(entry["arguments"])
    else:
        import shlex
        args = shlex.split(entry["command"])
    kept, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = a == "-o"
            continue
        if a == entry["file"] or a.startswith(("-Werror", "-fsanitize")):
            continue
        kept.append(a)
    return kept


def find(root, build, files):
    """The mutants of the given repository files (paths relative to root), each with a stable
    key."""
    cindex = load_clang(root)
    targets = {os.path.realpath(os.path.join(root, f)): f for f in files}
    finder = Finder(cindex, targets, root)
    index = cindex.Index.create()
    commands = compile_commands(build)
    wanted_headers = {p for p, f in targets.items() if not f.endswith(".cpp")}
    for entry in commands:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if source not in targets and not (wanted_headers and source.startswith(root)):
            continue
        if source not in targets and not includes_any(source, wanted_headers):
            continue
        unit = index.parse(source, args=arguments(entry) + ["-Wno-everything"])
        finder.walk(unit.cursor, None, None)
    dropped = {(m["file"], m["start"], m["end"]) for m in finder.found.values()
               if m["operator"] == "negation dropped"}
    for key in [k for k, m in finder.found.items() if m["operator"] == "condition negated"
                and (m["file"], m["start"], m["end"]) in dropped]:
        del finder.found[key]  # !(!c) is the same fault as c
    return number_occurrences(finder)


def includes_any(source, headers):
    try:
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return False
    return any(f'/{os.path.basename(h)}"' in text or f'"{os.path.basename(h)}"' in text
               for h in headers)


def number_occurrences(finder):
    """The mutants in the order of the source, each numbered among those of the same file,
    function, operator and texts."""
    everything = sorted(finder.found.values(), key=lambda m: (m["file"], m["start"], m["end"],
                                                              m["replacement"]))
    counts = {}
    for m in everything:
        change = f"{m['original']} => {one_line(m['replacement'])}"
        group = (m["file"], m["function"], m["operator"], change)
        counts[group] = counts.get(group, 0) + 1
        m["key"] = f"{m['file']} | {m['function']} | {m['operator']} | {change} #{counts[group]}"
    return everything
