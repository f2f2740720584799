#!/usr/bin/env python3
"""runtime_packages.py README.md PACKAGES.txt FILE...: the README's list of the Debian packages a
shipped program needs is what the player's files use, and what scripts/install-deps brings.

FILE... are the player, its module and its plug-ins. The libraries they use are the ones they are
linked with (their NEEDED entries) and the ones they open by soname at run time (a literal
"libNAME.so.N" in the file); each is found with ldconfig and its package with dpkg -S. The programs
they start by name (PROGRAMS) must each still be a literal in one of the files, and are found on
PATH and their packages with dpkg -S. The README's `apt-get install` line in "Shipping a program"
must name exactly those packages, and each must be in PACKAGES.txt or among what the packages there
depend on (a -dev package brings its library). The sanitizers' runtimes, which only the test build
links, are left out.
"""
import os
import re
import shutil
import subprocess
import sys

from doc_sections import section

SECTION = "## Shipping a program"
# The programs the player starts, searched on PATH: the dialog program of the requesters
# (platform/requester.cpp) and the opener of documents (runtime/os/run.cpp).
PROGRAMS = ["zenity", "xdg-open"]
SANITIZER = re.compile(r"^lib(asan|ubsan|tsan|lsan)\.so")


def readme_packages(readme):
    part = section(readme, SECTION)
    m = re.search(r"apt-get install((?:[^\n]*\\\n)*[^\n]*)", part)
    if not m:
        sys.exit(f"{readme}: no apt-get install line in {SECTION!r}")
    return {w for w in m.group(1).replace("\\\n", " ").split() if not w.startswith("-")}


def listed_packages(packages_txt):
    names = set()
    for line in open(packages_txt):
        line = line.split("#", 1)[0].strip()
        if line:
            names.add(line)
    return names


def brought_by(packages):
    """The packages and everything they depend on, as installed here (alternatives all count)."""
    seen, level = set(), set(packages)
    while level:
        seen |= level
        out = subprocess.run(["dpkg-query", "-W", "-f", "${Depends}, ${Pre-Depends}\n"] + sorted(level),
                             capture_output=True, text=True).stdout
        names = {re.split(r"[\s:(]", alt.strip())[0] for dep in out.replace("\n", ",").split(",")
                 for alt in dep.split("|") if alt.strip()}
        level = names - seen
    return seen


def library_paths():
    """soname -> path, for the libraries of this machine's architecture."""
    out = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, check=True).stdout
    paths = {}
    for m in re.finditer(r"^\s*(\S+) \(libc6,x86-64[^)]*\) => (\S+)$", out, re.M):
        paths.setdefault(m.group(1), m.group(2))
    return paths


def used_sonames(path):
    dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    names = set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", dynamic))
    data = open(path, "rb").read()
    names |= {n.decode() for n in re.findall(rb"(?<![\w.+-])(lib[\w+-]+(?:\.[\w+-]+)*\.so\.\d+)\x00", data)}
    return {n for n in names if not SANITIZER.match(n)}


def owner(path):
    """The package that holds path; Debian records some libraries under /lib, others under /usr/lib."""
    real = os.path.realpath(path)
    for candidate in (path, real, re.sub(r"^/usr/lib/", "/lib/", real), re.sub(r"^/lib/", "/usr/lib/", real)):
        out = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        if out.returncode == 0:
            return out.stdout.split(":", 1)[0]
    return None


def main():
    readme, packages_txt, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = []
    named = readme_packages(readme)
    paths = library_paths()
    used = {}
    for f in files:
        for soname in sorted(used_sonames(f)):
            if soname not in paths:
                failures.append(f"{os.path.basename(f)} uses {soname}, which this machine does not have")
                continue
            package = owner(paths[soname])
            if not package:
                failures.append(f"no package holds {paths[soname]} ({soname})")
                continue
            used.setdefault(package, set()).add(soname)
    for program in PROGRAMS:
        literal = program.encode() + b"\x00"
        if not any(literal in open(f, "rb").read() for f in files):
            failures.append(f"none of the player's files starts {program}: take it out of PROGRAMS")
            continue
        path = shutil.which(program)
        package = owner(path) if path else None
        if not package:
            failures.append(f"no package here holds the program {program}")
            continue
        used.setdefault(package, set()).add(program)
    for package in sorted(set(used) - named):
        failures.append(f"the README does not name {package} ({', '.join(sorted(used[package]))})")
    for package in sorted(named - set(used)):
        failures.append(f"the README names {package}, which none of the player's files uses")
    brought = brought_by(listed_packages(packages_txt))
    for package in sorted(named - brought):
        failures.append(f"the README names {package}, which scripts/install-deps does not install")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
