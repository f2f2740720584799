#!/usr/bin/env bash
# run_alone.sh PLAYER QMASM PROGRAM [ASSEMBLER.qasm] [PLUGIN.qmp...]: runs the program as
# tests/programs/run_program.sh does (ASSEMBLER being the text the build generated from a program
# written as script), with a copy of the player in a folder of its own, where no plug-in lies
# beside it but the ones given.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/quillmere" || exit 1
asm=() plugins=("${@:4}")
if [ $# -ge 4 ] && [[ $4 == *.qasm ]]; then asm=("$4") plugins=("${@:5}"); fi
for plugin in "${plugins[@]}"; do cp "$plugin" "$dir/" || exit 1; done
bash "$(dirname "$0")/../programs/run_program.sh" "$dir/quillmere" "$2" "$3" "${asm[@]}"
