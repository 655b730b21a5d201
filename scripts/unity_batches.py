#!/usr/bin/env python3
"""Groups a target's sources into unity files for a faster build (called by cmake/HVUnity.cmake).

    unity_batches.py <output folder> <target> <batch size> <list file of sources>

Sources that define a name of their own at file scope (anonymous namespace, static, file-level
types) are never put in one file with another source defining the same name or getting it from a
test header it includes, so two helpers of one name never meet (nor can a call pick the other
file's overload). Two sources getting one name (a type or an inline helper) from two different
test headers are kept apart too: the helper namespaces their using-directives open would make it
ambiguous. A source that defines a macro at file scope is compiled alone. The unity files
include their sources by a path relative to themselves, so the compiler sees no absolute path of
the checkout and a clone in another folder hits the same ccache entries. A unity file is rewritten only when its text changes.

Prints two ','-separated lists on two lines: the unity files, then the sources compiled alone.
"""

import os
import re
import sys

C_ANONYMOUS_OPEN = re.compile(r"^namespace\s*(\{)?\s*$")
C_TYPE = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:struct|class|enum\s+class|enum\s+struct|enum|union|using)\s+(?:\[\[\w+\]\]\s*)?(\w+)")
C_INLINE = re.compile(r"^\s*(?:static\s+)?inline\s+[\w:<>,&\*\s]+?\b(\w+)\s*\(")
C_TYPEDEF = re.compile(r"^\s*typedef\b.*?(\w+)\s*(?:\)\s*\(.*)?;")
C_NAMED = re.compile(r"(\w+)\s*(?:\(|=|\[|\{|;|$)")
C_IGNORED = {"operator", "PrintTo", "if", "for", "while", "switch", "return", "sizeof", "const",
             "static", "constexpr", "inline", "void", "int", "bool", "auto", "double", "float"}


def xresolveInclude (fromFile, name):
    """The test file an include names, looked for as the compiler does: beside the including
    file, then under the tests folder (the first include folder). None for a header of the
    program or the toolkit."""
    beside = os.path.join (os.path.dirname (fromFile), name)
    if os.path.isfile (beside):
        return os.path.realpath (beside)

    parts = os.path.realpath (fromFile).split (os.sep)
    if "tests" in parts:
        root = os.sep.join (parts[:len (parts) - 1 - parts[::-1].index ("tests")])
        underTests = os.path.join (root, "tests", name)
        if os.path.isfile (underTests):
            return os.path.realpath (underTests)

    return None


def xheaderNames (path, seen):
    """The types and inline functions test headers declare, each with the headers declaring it:
    a source including one must not meet a source defining one of those names itself, nor one
    that has the same name from another header (two helper namespaces opened by
    using-directives in one unity file make the name ambiguous)."""
    if path is None or path in seen:
        return {}
    seen.add (path)
    names = {}

    with open (path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith ("     "):
                continue
            include = re.match (r'#include\s+"([^"]+)"', line)
            if include:
                for name, headers in xheaderNames (xresolveInclude (path, include.group (1)), seen).items():
                    names.setdefault (name, set()).update (headers)
                continue
            typeMatch = C_TYPE.match (line) or C_INLINE.match (line)
            if typeMatch and not line.strip().startswith ("using namespace"):
                names.setdefault (typeMatch.group (1), set()).add (path)

    return names


def xfileNames (path):
    """The names a source defines at file scope and the types of the headers beside it that it
    includes (two sources sharing a header do not clash), or None if it must be compiled alone."""
    with open (path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")

    names = set()
    seen = set()
    fromHeaders = {}

    for line in lines:
        include = re.match (r'#include\s+"([^"]+)"', line)
        if include:
            for name, headers in xheaderNames (xresolveInclude (path, include.group (1)), seen).items():
                fromHeaders.setdefault (name, set()).update (headers)

    inAnonymous = False
    pendingNamespace = False

    for line in lines:
        if line.startswith ("#define") or line.startswith ("#undef"):
            return None

        if pendingNamespace:
            pendingNamespace = False
            if line.strip() == "{":
                inAnonymous = True
                continue

        match = C_ANONYMOUS_OPEN.match (line)
        if match:
            if match.group (1):
                inAnonymous = True
            else:
                pendingNamespace = True
            continue

        if inAnonymous and line.startswith ("}"):
            inAnonymous = False
            continue

        if inAnonymous:
            if not line.startswith ("    ") or line.startswith ("     "):
                continue
            text = line[4:]
        else:
            if not re.match (r"(static|const|constexpr|struct|class|enum|union|typedef|using)\b", line):
                continue
            if line.startswith ("using namespace"):
                continue
            text = line

        if text.startswith (("//", "/*", "*", "{", "}", "#", "public", "private", "protected")):
            continue

        typeMatch = C_TYPE.match (text) or C_TYPEDEF.match (text)
        if typeMatch:
            names.add (typeMatch.group (1))
            continue

        declaration = re.split (r"\s*(?://|/\*)", text)[0]
        named = C_NAMED.search (re.sub (r"<[^<>]*>", "", declaration))
        if named and named.group (1) not in C_IGNORED and not named.group (1).isdigit():
            names.add (named.group (1))

    names.discard ("")
    return names, fromHeaders


def xclashes (batch, own, fromHeaders):
    """Whether a source may not join a group: a name defined by both, a name one defines and the
    other has from a header, or a name both have from different headers."""
    if batch[1] & (own | set (fromHeaders)) or set (batch[2]) & own:
        return True

    return any (name in batch[2] and batch[2][name] != headers for name, headers in fromHeaders.items())


def main():
    folder, target, batchSize, listFile = sys.argv[1], sys.argv[2], int (sys.argv[3]), sys.argv[4]

    # A line of the list is a source, optionally followed by a tab and its own definitions
    # (NAME=VALUE, separated by "|"): in a unity file they are defined just before the source and
    # undefined after it, as the compiler would have given them to the source alone.
    definitions = {}
    with open (listFile, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip ("\n").split ("\t")
            if fields[0].strip():
                definitions[fields[0].strip()] = [d for d in (fields[1].split ("|") if len (fields) > 1 else []) if d]
    sources = sorted (definitions)

    alone = []
    batches = []   # [ [sources], names defined, {name from a header: the headers declaring it} ]

    for source in sources:
        found = xfileNames (source)
        if found is None:
            alone.append (source)
            continue

        own, fromHeaders = found

        for batch in batches:
            if len (batch[0]) < batchSize and not xclashes (batch, own, fromHeaders):
                batch[0].append (source)
                batch[1] |= own
                for name, headers in fromHeaders.items():
                    batch[2].setdefault (name, set()).update (headers)
                break
        else:
            batches.append ([[source], set (own), {name: set (headers) for name, headers in fromHeaders.items()}])

    os.makedirs (folder, exist_ok=True)
    unityFiles = []

    for index, (members, _, _) in enumerate (batches):
        if len (members) == 1:
            alone.append (members[0])
            continue

        path = os.path.join (folder, "%s_unity_%d.cpp" % (target, len (unityFiles)))
        text = "// Made by the build (scripts/unity_batches.py): do not edit.\n"
        for member in members:
            macros = [definition.partition ("=") for definition in definitions[member]]
            text += "".join ("#define %s %s\n" % (name, value or "1") for name, _, value in macros)
            text += '#include "%s"\n' % os.path.relpath (member, folder).replace (os.sep, "/")
            text += "".join ("#undef %s\n" % name for name, _, _ in macros)
        old = None
        if os.path.exists (path):
            with open (path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open (path, "w", encoding="utf-8") as f:
                f.write (text)
        unityFiles.append (path)

    # Unity files left from a larger grouping before.
    index = len (unityFiles)
    while os.path.exists (os.path.join (folder, "%s_unity_%d.cpp" % (target, index))):
        os.remove (os.path.join (folder, "%s_unity_%d.cpp" % (target, index)))
        index += 1

    print (",".join (unityFiles))
    print (",".join (sorted (alone)))


if __name__ == "__main__":
    main()
