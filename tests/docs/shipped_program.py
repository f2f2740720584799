#!/usr/bin/env python3
"""shipped_program.py BUILD README.md: a program shipped as the README says draws its shapes far
from the build folder, and so does the player that `cmake --install` puts in a staging tree.

The README's section "Shipping a program" is followed to the letter in a fresh folder: its programs
are written there and its ```sh blocks run in order, build/release/ standing for BUILD. A block
that names build/release/ makes the program; one that does not is what the target machine runs,
and runs with the build folder out of reach: in a mount namespace that lays an empty folder over
the source tree (which holds BUILD), and under strace, which must see no file under that tree
opened. At least one of the two must be available. The window the program saved is judged with
ImageMagick. The same program without its module must say so and end with the error it names.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from doc_sections import blocks as fenced_blocks, section

SECTION = "## Shipping a program"


def works(cmd):
    try:
        return subprocess.run(cmd, capture_output=True, timeout=30).returncode == 0
    except OSError:
        return False


class FarFromBuild:
    """Runs shell commands with the tree out of reach: hidden by a mount, watched by strace."""

    def __init__(self, tree, work):
        self.tree = tree
        self.log = os.path.join(work, "strace.log")
        self.namespace = works(["unshare", "-r", "-m", "sh", "-c", f"mount -t tmpfs none '{tree}'"])
        self.strace = shutil.which("strace") is not None and works(["strace", "-o", "/dev/null", "true"])
        if not self.namespace and not self.strace:
            print("neither a mount namespace nor strace is available: the build folder cannot be kept out of reach")
            sys.exit(77)

    def run(self, script, cwd, failures):
        cmd = ["bash", "-e", "-c", script]
        # The shell looks at the directories that PWD and OLDPWD name when it starts; under make
        # they lie in the tree, and that look is the shell's, not the shipped program's.
        env = {k: v for k, v in os.environ.items() if k not in ("PWD", "OLDPWD")}
        if self.strace:
            cmd = ["strace", "-f", "-qq", "-e", "trace=%file", "-o", self.log] + cmd
            # LeakSanitizer cannot stop the world under a tracer.
            env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        if self.namespace:
            cmd = ["unshare", "-r", "-m", "sh", "-c", 'mount -t tmpfs none "$0" && exec "$@"', self.tree] + cmd
        run = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, timeout=300)
        if self.strace:
            seen = [line for line in open(self.log, errors="replace") if self.tree + "/" in line or
                    f'"{self.tree}"' in line]
            if seen:
                failures.append(f"{script.strip()!r} looked into the source tree:\n" + "".join(seen[:10]))
        return run


def pixel(image, x, y):
    out = subprocess.run(["convert", image, "-crop", f"1x1+{x}+{y}", "+repage", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return re.search(r"#([0-9A-F]{6})", out).group(1)


def judge(image, failures, what):
    """The README's program: a red filled box at 20,20 100x60 and a green disc in 140,20 60x60."""
    if not os.path.exists(image):
        failures.append(f"{what}: no {image}")
        return
    want = {(70, 50): "FF0000", (170, 50): "00FF00", (145, 25): "000000", (10, 10): "000000"}
    for (x, y), colour in want.items():
        got = pixel(image, x, y)
        if got != colour:
            failures.append(f"{what}: {os.path.basename(image)} at {x},{y} is #{got}, not #{colour}")


def main():
    build, readme = os.path.abspath(sys.argv[1]), sys.argv[2]
    tree = os.path.dirname(os.path.abspath(readme))
    failures = []
    with tempfile.TemporaryDirectory() as work:
        far = FarFromBuild(tree, work)
        blocks = fenced_blocks(section(readme, SECTION))
        program = None
        ran_far = False
        for i, (kind, body) in enumerate(blocks):
            if kind == "qasm":
                program = re.match(r";\s*([\w.-]+\.qasm)\b", body).group(1)
                open(os.path.join(work, program), "w", encoding="latin-1").write(body)
            if kind != "sh":
                continue
            expect = blocks[i + 1][1] if i + 1 < len(blocks) and blocks[i + 1][0] == "output" else None
            if "build/release/" in body:
                run = subprocess.run(["bash", "-e", "-c", body.replace("build/release/", build + "/")], cwd=work,
                                     capture_output=True, text=True, timeout=300)
            else:
                run = far.run(body, work, failures)
                ran_far = True
            if run.returncode != 0 or (expect is not None and run.stdout != expect):
                failures.append(f"the commands\n{body}printed {run.stdout!r} (status {run.returncode}), "
                                f"the README shows {expect!r}\n{run.stderr}")
        if not program or not ran_far:
            failures.append(f"the README's section {SECTION!r} has no program or no command for the target machine")
        ship = os.path.join(work, "ship")
        judge(os.path.join(ship, "shapes.png"), failures, "shipped")

        # Without its module the program says where the module belongs, then ends as it said.
        bare = os.path.join(work, "bare")
        shutil.copytree(ship, bare)
        os.remove(os.path.join(bare, "quillmere-raster.so"))
        run = far.run("./shapes -quiet", bare, failures)
        said = "it belongs beside the program as quillmere-raster.so" in run.stderr and \
               'fail with "Cannot open graphics library!", which ends the program' in run.stderr
        if not said or run.returncode == 0 or run.stderr.count("Cannot open graphics library!") < 2:
            failures.append(f"without its module: status {run.returncode}, stderr {run.stderr!r}")

        # The installed player, from a staging tree, runs the same program as an applet.
        stage = os.path.join(work, "stage")
        env = dict(os.environ, DESTDIR=stage)
        inst = subprocess.run(["cmake", "--install", build, "--prefix", "/opt/quillmere"], env=env,
                              capture_output=True, text=True)
        if inst.returncode != 0:
            failures.append(f"cmake --install failed:\n{inst.stdout}{inst.stderr}")
        else:
            prefix = stage + "/opt/quillmere"
            for name in ["bin/quillmere", "bin/qmasm", "bin/qmdis", "bin/qmappend", "lib/quillmere/quillmere",
                         "lib/quillmere/quillmere-raster.so", "lib/quillmere/vecgfx_cairo.qmp",
                         "lib/quillmere/VERA-COPYRIGHT.txt"]:
                if not os.path.exists(os.path.join(prefix, name)):
                    failures.append(f"the installed tree lacks {name}")
            run_dir = os.path.join(work, "installed")
            os.mkdir(run_dir)
            shutil.copy(os.path.join(work, program), run_dir)
            run = far.run(f"'{prefix}/bin/qmasm' {program} -o shapes.qma && '{prefix}/bin/quillmere' -quiet shapes.qma",
                          run_dir, failures)
            if run.returncode != 0:
                failures.append(f"the installed player: status {run.returncode}\n{run.stdout}{run.stderr}")
            judge(os.path.join(run_dir, "shapes.png"), failures, "installed")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
