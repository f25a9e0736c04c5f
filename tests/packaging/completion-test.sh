#!/usr/bin/env bash
# The bash completion of quillory-deck against the program's own help: every
# command, every option and every --format value the help names is offered,
# and nothing else; each argument is offered the files of its kind (read off
# the argument's name in the usage line) and folders.
# Usage: completion-test.sh COMPLETION-SCRIPT QUILLORY-DECK
set -euo pipefail
script=$(realpath "$1")
deck=$(realpath "$2")
fail() { echo "FAIL: $*"; exit 1; }

# A plain bash, as without the bash-completion package.
source "$script"
[ "$(complete -p quillory-deck)" = "complete -F _quillory_deck quillory-deck" ] \
  || fail "not registered: $(complete -p quillory-deck 2>&1)"

# offered WORD...: what completing the last WORD offers, sorted, one a line.
# The words are split as readline splits them, "=" a word of its own.
offered() {
  COMP_WORDS=(quillory-deck "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quillory_deck
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}
# expect WHAT WORDS... :: OFFERED...
expect() {
  local what=$1 words=() wanted got
  shift
  while [ "$1" != "::" ]; do words+=("$1"); shift; done
  shift
  wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
  got=$(offered "${words[@]}")
  [ "$got" = "$wanted" ] || fail "$what: '${words[*]}' offers [$(echo $got)], expected [$(echo $wanted)]"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir folder
touch a.flashcards B.FLASHCARDS "my deck.flashcards" -- -odd.flashcards c.docx d.csv e.TSV f.txt g.pdf
decks=(-odd.flashcards B.FLASHCARDS a.flashcards "my deck.flashcards" folder)
files_of() {
  case $1 in
    DECK) printf '%s\n' "${decks[@]}" ;;
    DOCUMENT) printf '%s\n' c.docx folder ;;
    SOURCE) printf '%s\n' d.csv e.TSV f.txt folder ;;
    OUT) printf '%s\n' d.csv e.TSV f.txt folder ;;
    OUT.pdf) printf '%s\n' folder g.pdf ;;
    *) fail "an argument of unknown kind: $1" ;;
  esac
}

help=$("$deck" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z]\+\) .*/\1/p')
[ -n "$commands" ] || fail "no commands in quillory-deck --help"
# shellcheck disable=SC2086
expect "commands" "" :: $commands help -h --help -v --version
expect "commands by prefix" "s" :: show stats

for command in $commands; do
  usage=$("$deck" "$command" --help | sed -n 1p)
  synopsis=${usage#Usage: quillory-deck "$command"}
  # The options of the command's help, "-f, --format <format>" giving both.
  options=$("$deck" "$command" --help | sed -n '/^Options:/,/^$/p' | grep -o -- '^  -[^ ].*' \
    | sed 's/^  //; s/  .*//; s/ <[A-Za-z]*>//g; s/,//g')
  # shellcheck disable=SC2086
  expect "options of $command" "$command" "-" :: $options

  values=$(grep -o -- '--format [a-z|]*' <<<"$synopsis" | sed 's/--format //; s/|/ /g' || true)
  if [ -n "$values" ]; then
    # shellcheck disable=SC2086
    for prefix in "--format" "-f" "--format ="; do
      expect "formats of $command" "$command" $prefix "" :: $values
    done
    expect "a format by prefix" "$command" --format "ts" :: tsv
  fi

  # Each argument in turn, the ones before it typed.
  arguments=$(sed 's/\[[^]]*\]//g' <<<"$synopsis")
  typed=()
  for argument in $arguments; do
    mapfile -t wanted < <(files_of "$argument")
    expect "argument $argument of $command" "$command" "${typed[@]}" "" :: "${wanted[@]}"
    typed+=(x)
  done
  expect "past the last argument of $command" "$command" "${typed[@]}" "" ::
done

# Options and their values are not arguments; after "--" everything is.
expect "a deck after the format" show --format csv "" :: "${decks[@]}"
expect "a deck after --format=" show --format = json "" :: "${decks[@]}"
expect "the deck after the table" import --format tsv d.csv "" :: "${decks[@]}"
expect "the deck after a delimiter" import --delimiter ";" d.csv "" :: "${decks[@]}"
expect "a media folder" import --media "" :: folder
expect "the file after the deck" export --format csv a.flashcards "" :: d.csv e.TSV f.txt folder
expect "a dry run's deck" update --dry-run "" :: "${decks[@]}"
expect "layouts" print --layout "" :: cards list exam worksheet
expect "the paper" print --page "" :: a4 letter
expect "a number is the user's" print --per-page "" ::
expect "the deck after a layout" print -l exam "" :: "${decks[@]}"
expect "the PDF after the deck" print --worst 5 a.flashcards "" :: folder g.pdf
expect "matching rules" update --match "" :: edited exact
expect "a file named like an option" show -- "-" :: -odd.flashcards
expect "files by prefix" show "my" :: "my deck.flashcards"
# A format named is what lets a table go by any name.
expect "any table with a format" import -f csv "" :: -odd.flashcards B.FLASHCARDS a.flashcards "my deck.flashcards" c.docx d.csv e.TSV f.txt folder g.pdf
expect "no command" bogus "" ::
echo "PASS"
