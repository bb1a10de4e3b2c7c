# SPDX-License-Identifier: MIT
"""The programs a shell script or a CMake file runs: the words in command position.

A shell script's words are read as the shell reads them: quoted text is text, except for the
command substitutions in it; comments, case patterns, the words after `for ... in`, array
elements and here-documents that are no shell script (Python, C, data) are no commands. What a
launcher runs counts besides the launcher itself (`env VAR=1 prog`, `timeout -k 5 3 prog`,
`exec -a name prog`, `xargs -P 4 prog`, `command -v prog`). A word that is a path or holds a
variable names no program of the system; functions defined in the script are not programs either.
"""
import re

# Words that begin a command but are the shell's own.
KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "!", "{", "}",
            "time", "function", "]]", "in", "esac"}
# Launchers: their options (those listed take a value), then the program they run.
LAUNCHERS = {
    "env": {"-u", "--unset", "-C", "--chdir", "-S"},
    "exec": {"-a"},
    "timeout": {"-k", "--kill-after", "-s", "--signal"},
    "xargs": {"-P", "-n", "-I", "-L", "-d", "-E", "-s", "--max-procs", "--max-args"},
    "command": set(),
    "sudo": {"-u", "-g"},
    "nice": {"-n"},
    "nohup": set(),
    "setsid": set(),
    "taskset": set(),
    "dbus-run-session": {"--config-file", "--dbus-daemon"},
}
ASSIGNMENT = re.compile(r"^[A-Za-z_]\w*(\[[^]]*\])?\+?=")
REDIRECTION = re.compile(r"^\d*(>>?|<<?|&>>?|>&|<&|>\|)")
PLAIN_NAME = re.compile(r"^[A-Za-z][\w.+-]*$")
HEREDOC = re.compile(r"<<(?!<)-?\s*(['\"]?)(\w+)\1")


class _Scanner:
    """Splits shell text into words and separators; quoted text becomes the word "_"."""

    def __init__(self, text):
        self.text, self.at, self.tokens = text, 0, []

    def peek(self, n=0):
        i = self.at + n
        return self.text[i] if i < len(self.text) else ""

    def skip_balanced(self, opening, closing):
        """From just after an opening bracket to just after its closing one, quotes respected."""
        depth = 1
        while self.at < len(self.text) and depth:
            c = self.peek()
            if c in "'\"":
                self.skip_quoted(c)
                continue
            depth += c == opening
            depth -= c == closing
            self.at += 1

    def skip_quoted(self, quote):
        self.at += 1
        while self.at < len(self.text) and self.peek() != quote:
            self.at += 2 if self.peek() == "\\" and quote == '"' else 1
        self.at += 1

    def double_quoted(self):
        """Text in double quotes: only its command substitutions are read."""
        self.at += 1
        while self.at < len(self.text) and self.peek() != '"':
            if self.peek() == "\\":
                self.at += 2
            elif self.peek() == "$" and self.peek(1) == "(" and self.peek(2) != "(":
                self.at += 2
                self.substitution(")")
            elif self.peek() == "`":
                self.at += 1
                self.substitution("`")
            else:
                self.at += 1
        self.at += 1

    def substitution(self, closing):
        self.tokens.append(("sep", "$("))
        self.scan(closing)
        self.tokens.append(("sep", "$)"))

    def scan(self, closing=""):
        word = ""

        def flush():
            nonlocal word
            if word:
                self.tokens.append(("word", word))
                word = ""

        while self.at < len(self.text):
            c = self.peek()
            if closing and c == closing[0]:
                self.at += 1
                break
            if c == "\\":
                if self.peek(1) == "\n":
                    flush()
                else:
                    word += self.peek(1)
                self.at += 2
            elif c == "#" and not word:
                while self.at < len(self.text) and self.peek() != "\n":
                    self.at += 1
            elif c == "'":
                self.skip_quoted("'")
                word += "_"
            elif c == '"':
                self.double_quoted()
                word += "_"
            elif c == "$" and self.peek(1) == "(" and self.peek(2) == "(":
                self.at += 3
                self.skip_balanced("(", ")")
                self.at += 1
                word += "_"
            elif c == "$" and self.peek(1) == "(":
                flush()
                self.at += 2
                self.substitution(")")
            elif c == "$" and self.peek(1) == "{":
                self.at += 2
                self.skip_balanced("{", "}")
                word += "$"
            elif c == "`":
                flush()
                self.at += 1
                self.substitution("`")
            elif c == "(" and word.endswith("="):
                self.at += 1
                self.skip_balanced("(", ")")  # an array's elements
                word += "_"
            elif c == "(" and self.peek(1) == "(" and not word:
                self.at += 2
                self.skip_balanced("(", ")")  # (( arithmetic ))
                self.at += 1
            elif c in "&" and word and word[-1] in "<>":
                word += c
                self.at += 1
            elif c in ";|&()\n":
                flush()
                if c == ";" and self.peek(1) == ";":
                    self.tokens.append(("sep", ";;"))
                    self.at += 2
                    continue
                self.tokens.append(("sep", c))
                self.at += 1
            elif c in " \t":
                flush()
                self.at += 1
            else:
                word += c
                self.at += 1
        flush()
        return self.tokens


def _without_heredocs(text):
    """The script with each here-document's body taken out; those that are shell scripts
    themselves (a stand-in written by the script) are given back to be read as well."""
    lines, kept, bodies = text.split("\n"), [], []
    i = 0
    while i < len(lines):
        line = lines[i]
        kept.append(line)
        delimiters = [m.group(2) for m in HEREDOC.finditer(line)]
        i += 1
        for delimiter in delimiters:
            body = []
            while i < len(lines) and lines[i].strip() != delimiter:
                body.append(lines[i])
                i += 1
            i += 1
            kept.append("")
            if body and re.match(r"#!.*\b(ba)?sh\b", body[0]):
                bodies.append("\n".join(body))
    return "\n".join(kept), bodies


def _commands(tokens):
    functions = {tokens[i][1] for i in range(len(tokens) - 2)
                 if tokens[i][0] == "word" and tokens[i + 1] == ("sep", "(")
                 and tokens[i + 2] == ("sep", ")")}
    found = []
    expect = True  # the next word is in command position
    launcher = None  # the launcher whose options are being read
    value_follows = False  # the word after one of its options that take a value
    skipping = None  # "for": up to the separator; "case": up to "in"
    case_depth, in_patterns = 0, False
    # Within [[ ... ]] brackets and bars are a pattern's, not the shell's; a command substitution
    # in it is read as commands all the same.
    in_condition, conditions = False, []
    for kind, text in tokens:
        if (kind, text) == ("sep", "$("):
            conditions.append(in_condition)
            in_condition = False
        elif (kind, text) == ("sep", "$)") and conditions:
            in_condition = conditions.pop()
        elif in_condition:
            in_condition = text != "]]"
            continue
        if in_patterns:  # case patterns, up to the ")" that ends them
            if kind == "sep" and text == ")":
                in_patterns = False
                expect = True
            elif text == "esac":
                case_depth -= 1
                in_patterns = False
            continue
        if kind == "sep":
            if skipping == "case":
                continue
            in_patterns = text == ";;" and case_depth > 0
            expect, launcher, skipping = True, None, None
            continue
        if skipping == "case":
            if text == "in":
                skipping, in_patterns = None, True
            continue
        if skipping or not expect:
            continue
        if launcher is not None:
            name, takes = launcher
            if value_follows:
                value_follows = False
                continue
            if text in takes:
                value_follows = True
                continue
            if (text.startswith("-") or ASSIGNMENT.match(text)
                    or (name == "timeout" and re.match(r"^[\d.]+[smhd]?$", text))
                    or (name == "taskset" and re.match(r"^[\d,-]+$", text))):
                continue
            launcher = None
        if REDIRECTION.match(text) or ASSIGNMENT.match(text):
            continue
        if text == "esac":
            case_depth -= 1
            continue
        if text in KEYWORDS:
            continue
        if text in ("[[", "[", "test"):  # a condition: its words are no commands
            expect = False
            in_condition = text == "[["
            continue
        if text == "case":
            case_depth += 1
            skipping = "case"
            continue
        if text in ("for", "select"):
            skipping = "for"
            continue
        if text in functions:
            expect = False
            continue
        if PLAIN_NAME.match(text):
            found.append(text)
        if text in LAUNCHERS:
            launcher, value_follows = (text, LAUNCHERS[text]), False
            continue
        expect = False
    return found


def shell_programs(text):
    """The programs a shell script runs."""
    main, bodies = _without_heredocs(text)
    found = set(_commands(_Scanner(main).scan()))
    for body in bodies:
        found |= shell_programs(body)
    return found


def cmake_programs(text):
    """The programs a CMake file runs by name: the first word after COMMAND."""
    text = re.sub(r"(^|\s)#.*", " ", text, flags=re.M)
    return set(re.findall(r"\bCOMMAND\s+([A-Za-z][\w.+-]*)(?=[\s)])", text))
