#!/usr/bin/env bash
# Checks the packaging files against the program they describe:
#   check-files.sh KORVANE-CLI DIST-FOLDER
# the bash completion offers exactly the commands, options, sort keys and
# filter words korvane-cli accepts and completes files by extension; the
# manual page names every option of korvane-cli --help; the change log's
# newest entry is the program's version.
set -uo pipefail
cli=$1
dist=$2
failures=0
passes=0

check() { # NAME EXPECTED ACTUAL
    if [[ $2 == "$3" ]]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fi
}

# shellcheck source=/dev/null
source "$dist/korvane-cli.bash-completion"

# What the completion offers for a command line; the last word is the one
# being completed.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _korvane_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# The lists korvane-cli itself names when given a wrong value.
listed_in_error() { # ARGS...: the "(one of: a, b, c)" of the message, sorted
    "$cli" "$@" 2>&1 >/dev/null | sed -n 's/.*(one of: \(.*\))$/\1/p' | tr -d ' ' | tr ',' '\n' | sort |
        paste -sd' '
}

check "sort keys" "$(listed_in_error sniff x.kvs --sort nokey)" \
    "$(complete_words korvane-cli sniff x.kvs --sort '')"
check "show words" "$(listed_in_error sniff x.kvs --show nofilter)" \
    "$(complete_words korvane-cli sniff x.kvs --show '')"
check "show list" "friendly,enemy,neutral friendly,enemy,unoccupied" \
    "$(complete_words korvane-cli sniff x.kvs --show friendly,enemy,)"
check "show word after comma" "enemy,neutral" "$(complete_words korvane-cli sniff x.kvs --show enemy,n)"
check "formats" "json tsv" "$(complete_words korvane-cli sniff x.kvs --format '')"
check "commands" "--help --version settle sniff" "$(complete_words korvane-cli '')"
check "settle options" "--all-owners --format --from --help --output --version" \
    "$(complete_words korvane-cli settle x.kvs -- | tr ' ' '\n' | grep -- '^--' | paste -sd' ')"
check "settle formats" "json tsv" "$(complete_words korvane-cli settle x.kvs --format '')"

help_options=$("$cli" --help | grep -o -- '--[a-z-]*[a-z]' | sort -u | paste -sd' ')
completion_options=$({
    complete_words korvane-cli sniff x.kvs --
    complete_words korvane-cli settle x.kvs --
} | tr ' ' '\n' | grep -- '^--' | sort -u | paste -sd' ')
check "options of --help in the completion" "$help_options" "$completion_options"
for option in $help_options; do
    # In the page every hyphen is written \-.
    grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$dist/korvane-cli.1" ||
        check "manual page names $option" "$option" "(missing)"
done

# Files by extension, in a scratch folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/turns"
touch "$scratch/a.kvs" "$scratch/B.KVS" "$scratch/page.html" "$scratch/book.xlsx" "$scratch/game.p1" \
    "$scratch/with space.kvs"
cd "$scratch" || exit 1
check "workspace files" "B.KVS a.kvs turns with space.kvs" "$(complete_words korvane-cli sniff '')"
check "one workspace only" "" "$(complete_words korvane-cli sniff a.kvs '')"
check "workspace after options" "B.KVS a.kvs turns with space.kvs" \
    "$(complete_words korvane-cli sniff --sort all --reverse '')"
check "settle workspace after --from" "B.KVS a.kvs turns with space.kvs" \
    "$(complete_words korvane-cli settle --from Alpha --all-owners '')"
check "settle: one workspace only" "" "$(complete_words korvane-cli settle a.kvs '')"
check "templates" "page.html turns" "$(complete_words korvane-cli sniff a.kvs --html '')"
check "workbooks" "book.xlsx turns" "$(complete_words korvane-cli sniff a.kvs --xlsx '')"
check "output: any file" "B.KVS a.kvs book.xlsx game.p1 page.html turns with space.kvs" \
    "$(complete_words korvane-cli sniff a.kvs -o '')"
cd - >/dev/null || exit 1

version=$("$cli" --version | sed 's/^korvane-cli //')
check "change log version" "$version" "$(sed -n '1s/^korvane (\([^)]*\)).*/\1/p' "$dist/changelog")"
for page in korvane.1 korvane-cli.1; do
    check "$page version" "Korvane $version" "$(sed -n '1s/.*"\(Korvane [^"]*\)".*/\1/p' "$dist/$page")"
done

echo "package files: $passes checks right, $failures wrong"
[[ $failures -eq 0 ]]
