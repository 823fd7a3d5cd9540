#!/bin/sh
# Every command the README shows in its code blocks, checked in a cheap form so a stale one fails:
#   make TARGET VAR=...     the target exists (make -n) and every VAR is one the Makefile reads
#   cmake -S . -B DIR ...   configured for real into a scratch folder, with the same options
#   cmake --build DIR       the folder is the one configured just before
#   cmake --install DIR     the suite's build installed into a scratch prefix
#   apt-get install PKGS    every package is known to apt (where apt has its package lists)
#   cat > FILE <<'END'      the file is written in a scratch folder
#   build/zapblok ...       run for real there, headless, with a scratch home
# git clone, cd and apt-get update are only recognised. Any other command fails the check until
# this script learns it. Also every option in the README's options table is one --help lists.
# usage: readme_commands.sh SOURCE_DIR BUILD_DIR
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "README line $n: $1"; failures=$((failures + 1)); }

check() {  # one command, without sudo and comments
  set -- $1
  case "$1" in
    make)
      shift
      target=""
      for a; do
        case "$a" in
          *=*) var=${a%%=*}
               grep -qE "^$var[[:space:]]*[?:]?=|\\\$\\($var\\)" "$src/Makefile" || fail "make: the Makefile reads no $var" ;;
          *) target="$target $a" ;;
        esac
      done
      make -s -C "$src" -n $target >/dev/null 2>&1 || fail "make:$target: no such target" ;;
    cmake)
      shift
      case "$1" in
        -S) configured=$4
            shift 4
            cmake -S "$src" -B "$tmp/cmake-build" "$@" >"$tmp/cmake.log" 2>&1 || { fail "cmake: configuring failed"; cat "$tmp/cmake.log"; }
            ! grep -A3 "Manually-specified variables were not used" "$tmp/cmake.log" || fail "cmake: an option the build does not read" ;;
        --build) [ "$2" = "$configured" ] || fail "cmake --build $2: not the folder configured before" ;;
        --install) [ "$2" = "$configured" ] || fail "cmake --install $2: not the folder configured before"
                   cmake --install "$build" --prefix "$tmp/stage" >/dev/null 2>&1 && ls "$tmp"/stage/*/zapblok >/dev/null 2>&1 ||
                     fail "cmake --install: nothing installed" ;;
        *) fail "cmake $1: a form this check does not know" ;;
      esac ;;
    apt-get)
      case "$2" in
        update) ;;
        install) shift 2
                 # A build chroot without apt's package lists cannot tell; the packages go unchecked.
                 apt-cache show --no-all-versions dpkg >/dev/null 2>&1 || return 0
                 for p; do
                   case "$p" in -*) ;; *) apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || fail "apt-get: no package $p" ;; esac
                 done ;;
        *) fail "apt-get $2: a form this check does not know" ;;
      esac ;;
    git) [ "$2" = clone ] || fail "git $2: a form this check does not know" ;;
    cd) ;;
    build/zapblok)
      shift
      (cd "$tmp" && HOME="$tmp" XDG_DATA_HOME= "$build/zapblok" "$@" >/dev/null 2>"$tmp/game.log") ||
        { fail "build/zapblok $*: failed"; cat "$tmp/game.log"; } ;;
    *) fail "'$1': a command this check does not know" ;;
  esac
}

# The code blocks: lines indented by four spaces after a blank line, until the indent ends.
n=0 inblock=0 prev="" heredoc=""
while IFS= read -r line; do
  n=$((n + 1))
  case "$line" in
    "    "*) [ $inblock = 1 ] || [ -z "$prev" ] && inblock=1 ;;
    *) inblock=0 ;;
  esac
  prev=$line
  [ $inblock = 1 ] || continue
  text=${line#    }
  if [ -n "$heredoc" ]; then
    if [ "$text" = "$heredoc" ]; then heredoc=""; else printf '%s\n' "$text" >>"$tmp/$file"; fi
    continue
  fi
  case "$text" in
    "cat > "*" <<'"*"'")
      file=$(echo "$text" | sed "s/^cat > \([^ ]*\) .*/\1/")
      heredoc=$(echo "$text" | sed "s/.*<<'\(.*\)'$/\1/")
      : >"$tmp/$file"
      continue ;;
  esac
  text=$(printf '%s\n' "$text" | sed 's/[[:space:]]#.*//')
  # Each command of an && chain on its own; sudo runs the same command as root.
  printf '%s\n' "$text" | sed 's/ && /\n/g' >"$tmp/commands"
  while IFS= read -r command; do
    command=${command#sudo }
    check "$command"
  done <"$tmp/commands"
done <"$src/README.md"

# The options table: each option in its first column.
"$build/zapblok" --help >"$tmp/help"
for option in $(grep -E '^\| `--' "$src/README.md" | sed 's/^| \([^|]*\)|.*/\1/' | grep -o -- '--[a-z][a-z-]*'); do
  grep -q -- "$option\\b" "$tmp/help" || { n="(options table)"; fail "$option is not in --help"; }
done

[ $failures = 0 ] && echo "README: every command of its code blocks checks out"
exit $failures
