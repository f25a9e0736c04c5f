# bash completion for quillory-deck: its commands, each command's options,
# the values of --format, and for each argument the files it takes (decks,
# documents, tables or exports) besides folders to walk into.
# Installed as share/bash-completion/completions/quillory-deck; stands alone,
# so it works with or without the bash-completion package.

# _quillory_deck_files [EXTENSION...]: folders and the files with one of the
# extensions (any file without one) that start with $cur.
_quillory_deck_files()
{
    local IFS=$'\n' extension directory file
    compopt -o filenames 2>/dev/null
    for directory in $(compgen -d -- "$cur"); do
        COMPREPLY+=("$directory")
    done
    for file in $(compgen -f -- "$cur"); do
        [ -d "$file" ] && continue
        [ $# -eq 0 ] && COMPREPLY+=("$file")
        for extension in "$@"; do
            # Upper or lower case, as file managers match them.
            if [[ "${file,,}" == *."$extension" ]]; then
                COMPREPLY+=("$file")
                break
            fi
        done
    done
}

_quillory_deck()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "create update show import export check stats print help -h --help -v --version" -- "$cur")
        return
    fi

    local command=${COMP_WORDS[1]} options formats=""
    case $command in
        create|check|stats) options="-h --help" ;;
        update) options="--dry-run --match -h --help" ;;
        print) options="-l --layout --worst --page --per-page -h --help" ;;
        show) options="-f --format -h --help"; formats="text csv tsv quizlet json" ;;
        import)
            options="-f --format --delimiter --encoding --header --columns --media --sheet -h --help"
            formats="auto csv tsv text quizlet anki mnemosyne kvtml xlsx ods"
            ;;
        export) options="-f --format --delimiter -h --help"; formats="auto csv tsv quizlet anki mnemosyne kvtml json listing" ;;
        *) return ;;
    esac

    # The value of --format: "--format csv", "-f csv" or "--format=csv" (the
    # shell splits the last at "=").
    if [ -n "$formats" ] && { [ "$prev" = "-f" ] || [ "$prev" = "--format" ] \
        || { [ "$prev" = "=" ] && [ "${COMP_WORDS[COMP_CWORD - 2]}" = "--format" ]; }; }; then
        mapfile -t COMPREPLY < <(compgen -W "$formats" -- "$cur")
        return
    fi
    # The values of the other options that take one; a number is the user's.
    local option=$prev
    [ "$prev" = "=" ] && option=${COMP_WORDS[COMP_CWORD - 2]}
    case $command:$option in
        update:--match) mapfile -t COMPREPLY < <(compgen -W "edited exact" -- "$cur"); return ;;
        print:-l|print:--layout) mapfile -t COMPREPLY < <(compgen -W "cards list exam worksheet" -- "$cur"); return ;;
        print:--page) mapfile -t COMPREPLY < <(compgen -W "a4 letter" -- "$cur"); return ;;
        print:--worst|print:--per-page) return ;;
        import:--delimiter|import:--encoding|import:--columns|import:--sheet|export:--delimiter) return ;;
        import:--media) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
    esac

    # Which argument is being typed: count those before it, less options and
    # option values; after "--" every word is an argument.
    local i word argument=0 options_end=0 format_given=0
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [ "$options_end" = 1 ]; then
            argument=$((argument + 1))
        elif [ "$word" = "--" ]; then
            options_end=1
        elif [ "$word" = "-f" ] || [ "$word" = "--format" ]; then
            i=$((i + 1))
            [ "${COMP_WORDS[i]}" = "=" ] && i=$((i + 1))
            format_given=1
        elif [[ "$word" == --format=* ]]; then
            format_given=1
        elif [[ "$word" =~ ^(-l|--layout|--worst|--page|--per-page|--match|--delimiter|--encoding|--columns|--media|--sheet)$ ]]; then
            i=$((i + 1))
            [ "${COMP_WORDS[i]}" = "=" ] && i=$((i + 1))
        elif [[ "$word" != -* ]]; then
            argument=$((argument + 1))
        fi
    done

    if [ "$options_end" = 0 ] && [[ "$cur" == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    case $command:$argument in
        create:0|update:1) _quillory_deck_files docx ;;
        update:0|show:0|check:0|stats:0|print:0|import:1|export:0) _quillory_deck_files flashcards ;;
        export:1) _quillory_deck_files csv tsv txt json ;;
        print:1) _quillory_deck_files pdf ;;
        import:0)
            # A format given is what lets a table go by any name.
            if [ "$format_given" = 1 ]; then
                _quillory_deck_files
            else
                _quillory_deck_files csv tsv txt
            fi
            ;;
    esac
}

complete -F _quillory_deck quillory-deck
