#!/bin/bash
# Command-line edge cases of the built binary: unknown options, no display and no
# terminal, help and version. None of them may write anything to disk.
set -u
bin="$1"
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The language each case asks for, and none from the caller's environment.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

check() {  # name, condition result
    if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi
}

timeout 10 "$bin" --bogus >out.txt 2>err.txt </dev/null
rc=$?
check "unknown option exits 2 (got $rc)" $([ $rc -eq 2 ]; echo $?)
grep -q "unknown option '--bogus'" err.txt; check "unknown option is named" $?
grep -q "^Usage: kukkaviisari" err.txt; check "unknown option prints the usage" $?

timeout 10 "$bin" --help >out.txt 2>err.txt </dev/null
rc=$?
check "--help exits 0 (got $rc)" $([ $rc -eq 0 ]; echo $?)
grep -q -- "--terminal" out.txt; check "--help lists the options" $?

# The languages: --help lists them; the command line speaks Finnish only when it is asked for.
grep -q "^  fi  suomi$" out.txt && grep -q "^  en  English$" out.txt; check "--help lists the languages" $?
cp out.txt help_default.txt
timeout 10 "$bin" --help --language en >out.txt 2>err.txt </dev/null
cmp -s out.txt help_default.txt; check "without a language asked for, --help is English" $?
timeout 10 "$bin" --language fi --help >help_fi.txt 2>err.txt </dev/null
! cmp -s help_fi.txt help_default.txt; check "--language fi gives another help" $?
LANG=fi_FI.UTF-8 timeout 10 "$bin" --help >out.txt 2>err.txt </dev/null
cmp -s out.txt help_fi.txt; check "a Finnish locale gives the Finnish help" $?
LANGUAGE=de:fi LANG=en_US.UTF-8 timeout 10 "$bin" --help >out.txt 2>err.txt </dev/null
cmp -s out.txt help_fi.txt; check "LANGUAGE's first language there is wins" $?
LANGUAGE=fi LANG=C timeout 10 "$bin" --help >out.txt 2>err.txt </dev/null
cmp -s out.txt help_default.txt; check "LANGUAGE is ignored in the C locale" $?
rm -f help_default.txt help_fi.txt
timeout 10 "$bin" --language de >out.txt 2>err.txt </dev/null
rc=$?
check "an unknown language exits 2 (got $rc)" $([ $rc -eq 2 ]; echo $?)
grep -q "'de'.*fi, en" err.txt; check "an unknown language is named with the languages there are" $?
[ ! -s out.txt ]; check "an unknown language writes nothing to standard output" $?
timeout 10 "$bin" --terminal --language >out.txt 2>err.txt </dev/null
rc=$?
check "--language without a code exits 2 (got $rc)" $([ $rc -eq 2 ]; echo $?)
grep -q "'--language'.*fi, en" err.txt; check "--language without a code lists the languages" $?

timeout 10 "$bin" --version >out.txt 2>err.txt </dev/null
check "--version exits 0" $?
grep -q "^kukkaviisari [0-9]" out.txt; check "--version prints the version" $?

# A full device: the failed write is reported, as command-line tools do.
for opt in --help --version; do
    timeout 10 "$bin" "$opt" >/dev/full 2>err.txt </dev/null
    rc=$?
    check "$opt to a full device fails (got $rc)" $([ $rc -ne 0 ]; echo $?)
    grep -q "^kukkaviisari: cannot write to standard output: No space left on device" err.txt
    check "$opt to a full device says why" $?
done

# Closed standard descriptors: what would have gone to them goes nowhere, and the run still ends.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin" --terminal <&- >&- 2>err.txt
rc=$?
check "--terminal with 0 and 1 closed exits 1 (got $rc)" $([ $rc -eq 1 ]; echo $?)
timeout 10 "$bin" --help >&- 2>err.txt
rc=$?
check "--help with 1 closed exits 0 (got $rc)" $([ $rc -eq 0 ]; echo $?)

# No display and standard input not a terminal: plain lines, which end with the input's end.
cp /dev/null placeholder
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin" >out.txt 2>err.txt </dev/null
rc=$?
check "no display, no terminal: the line mode ends with its input, exit 0 (got $rc)" $([ $rc -eq 0 ]; echo $?)
grep -q "cannot start" err.txt; check "no display, no terminal: starts" $([ $? -ne 0 ]; echo $?)
# Asked for the full screen there: why not, and the way out.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin" --terminal >out.txt 2>err.txt </dev/null
rc=$?
check "--terminal without a terminal exits 1 (got $rc)" $([ $rc -eq 1 ]; echo $?)
grep -q -- " --lines$" err.txt; check "--terminal without a terminal names --lines" $?
cat err.txt

# A window asked for with no display to open it on: the reason, exit 1.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin" --window >out.txt 2>err.txt </dev/null
rc=$?
check "--window without a display exits 1 (got $rc)" $([ $rc -eq 1 ]; echo $?)
grep -q "^kukkaviisari: cannot start: " err.txt; check "--window without a display says why" $?
cat err.txt

# Displays that cannot be reached: only the program's own line on standard error (no library's
# "error: XDG_RUNTIME_DIR ..."), saying why; asked for a window, it says --terminal plays.
# Nothing asked for, no terminal behind it: the line mode plays, and ends with the input.
runtime=$(mktemp -d)
for display in "DISPLAY=:31998" "WAYLAND_DISPLAY=kukka-none XDG_RUNTIME_DIR=$runtime" \
               "DISPLAY=:31998 WAYLAND_DISPLAY=kukka-none"; do
    for choice in --window ""; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR $display timeout 10 "$bin" $choice \
            >out.txt 2>err.txt </dev/null
        rc=$?
        if [ -z "$choice" ]; then
            check "$display: the line mode, exit 0 (got $rc)" $([ $rc -eq 0 ]; echo $?)
            grep -q "cannot start" err.txt; check "$display: starts" $([ $? -ne 0 ]; echo $?)
            continue
        fi
        check "$display $choice: exits 1 (got $rc)" $([ $rc -eq 1 ]; echo $?)
        lines=$(wc -l <err.txt)
        others=$(grep -vc "^kukkaviisari: cannot start: " err.txt)
        check "$display $choice: only the program's one line (got $lines lines, $others not its own)" \
            $([ "$lines" -eq 1 ] && [ "$others" -eq 0 ]; echo $?)
        grep -q -- " --terminal" err.txt; check "$display $choice: says that --terminal plays" $?
        cat err.txt
    done
done
rm -rf "$runtime"

# A cut window module is reported like a missing one, never mapped (it would die of SIGBUS).
module="$(dirname "$bin")/kukkaviisari-window.so"
if [ -f "$module" ]; then
    copy=$(mktemp -d)
    mkdir -p "$copy/bin" "$copy/lib/kukkaviisari"
    cp "$bin" "$copy/bin/"
    for cut in 1000 20000 80000; do
        head -c "$cut" "$module" >"$copy/bin/kukkaviisari-window.so"
        cp "$copy/bin/kukkaviisari-window.so" "$copy/lib/kukkaviisari/"
        DISPLAY=:31999 timeout 10 "$copy/bin/kukkaviisari" --window >out.txt 2>err.txt </dev/null
        rc=$?
        check "--window with the module cut at $cut exits 1 (got $rc)" $([ $rc -eq 1 ]; echo $?)
        grep -q "^kukkaviisari: cannot start: cannot load the window frontend: .*cut short" err.txt
        check "--window with the module cut at $cut says why" $?
    done
    rm -rf "$copy"
fi

rm -f out.txt err.txt placeholder
left=$(ls -A | wc -l)
check "nothing was written to the folder (found $left)" $([ "$left" -eq 0 ]; echo $?)
exit $fail
