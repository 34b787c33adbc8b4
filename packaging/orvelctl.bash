# bash completion for orvelctl                                   -*- shell-script -*-

_orvelctl()
{
    local cur prev words cword
    _init_completion -n = || return

    local commands="list info config timers firmware flash upg bootbin hex2bin provision preview"
    local common="--json --quiet --verbose --log --progress --help"
    local device="--serial --wait --timeout"

    case $prev in
        --log | --record | --ledger)
            _filedir
            return
            ;;
        --progress)
            COMPREPLY=($(compgen -W "text json" -- "$cur"))
            return
            ;;
        --firmware)
            _filedir upg
            return
            ;;
        --config)
            if [[ ${words[1]} == provision ]]; then
                _filedir cfg731
                return
            fi
            if [[ ${words[1]} == preview ]]; then
                _filedir '@(cfg731|cfg731_Single)'
                return
            fi
            ;;
        --svg)
            _filedir svg
            return
            ;;
        --out)
            _filedir -d
            return
            ;;
        --serial)
            local serials
            serials=$("${words[0]}" list --json 2>/dev/null | sed -n 's/.*"serial": *"\([0-9]*\)b\{0,1\}".*/\1/p')
            COMPREPLY=($(compgen -W "$serials" -- "$cur"))
            return
            ;;
        --wait | --timeout | --single | --slot | --device-on | --transition | --address | --length | --year | --week | \
            --first | --count | --base | --size | --timers | --station)
            return
            ;;
    esac

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]}
    case $command in
        config)
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W "get set verify show diff" -- "$cur"))
                return
            fi
            command="config ${words[2]}"
            ;;
        firmware)
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W "install" -- "$cur"))
                return
            fi
            command="firmware ${words[2]}"
            ;;
        flash)
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W "read" -- "$cur"))
                return
            fi
            if ((cword == 3)); then
                COMPREPLY=($(compgen -W "internal external" -- "$cur"))
                return
            fi
            command="flash read ${words[3]}"
            ;;
        upg)
            if ((cword == 2)); then
                COMPREPLY=($(compgen -W "build info" -- "$cur"))
                return
            fi
            command="upg ${words[2]}"
            ;;
    esac

    local options
    case $command in
        list) options="$common" ;;
        info) options="$common $device" ;;
        "config get") options="--single --verify $common $device" ;;
        "config set") options="--slot --force $common $device" ;;
        "config verify") options="--slot $common $device" ;;
        "config show") options="--device --config $common $device" ;;
        "config diff") options="$common" ;;
        timers) options="--device-on --transition $common $device" ;;
        "firmware install") options="--yes $common $device" ;;
        "flash read internal" | "flash read external") options="--address --length $common $device" ;;
        "upg build" | "upg info") options="$common" ;;
        bootbin) options="--year --week --first --count --out --ledger --force $common" ;;
        hex2bin) options="--base --size $common" ;;
        provision) options="--firmware --config --timers --record --station --allow-older --all $common $device" ;;
        preview) options="--config --slot --force --csv --bins --svg $common" ;;
        *) options="$common" ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        "config get" | "config set" | "config verify" | "config show" | "config diff") _filedir '@(cfg731|cfg731_Single)' ;;
        "firmware install" | "upg info") _filedir upg ;;
        "upg build" | bootbin | hex2bin) _filedir '@(hex|upg|bin)' ;;
        preview) _filedir '@(wav|flac|ogg|oga|mp3|aif|aiff)' ;;
        *) _filedir ;;
    esac
} &&
    complete -F _orvelctl orvelctl orvelctl-virtual

# ex: filetype=sh
