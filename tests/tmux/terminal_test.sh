#!/bin/bash
# End-to-end tests of the terminal back-end and the suite stand-ins. Each case
# runs in its own folder and its own tmux server (never the user's): real
# terminal bytes go in with send-keys, the screen comes back as capture-pane
# text. Waiting is bounded polling of the pane, never a fixed sleep.
#
#   terminal_test.sh BINDIR CASE
#     handover    kintally's screen, F9 to kinhome with the block written back
#                 (another program's entry kept in its place), Esc leaves with
#                 the terminal restored
#     initialise  kintally without a block -> kinprep -> kinhome -> kintally;
#                 SIGTERM restores the terminal and ends with status 143
#     small       a 60x20 terminal shows the size message; enlarging it shows
#                 the screen
#     mainscreen  the main screen's fields and key list at their places; F1
#                 edits a file name on screen and Esc shows the stored one again
#     calculator  F6 on the demo database: second cousins through a pedigree
#                 collapse, renamed under civil law with F2; Esc and a new
#                 first ID arriving in one write
#     namesearch  F6 on the demo database: F3 at the first ID, "mabel",
#                 Enter shows the match in a window over the panel, Enter
#                 takes it as the first ID; F3 at the second ID, Esc in the
#                 window gives the screen back whole
#     signals     every signal whose default ends the program (quit, user,
#                 alarm, crash signals) restores the terminal, and the
#                 program still ends by that signal
#     bases       F3 on the demo database: bases A, B and C with their counts
#     report      F5 on the demo database to the screen: the questions, the
#                 report a screenful at a time above the message line, the
#                 main screen again
#     summaries   F5 on the demo database: the Surname summary on base A to a
#                 file in all its strips, the Relative summary on base C to
#                 the screen, its second strip declined
#     reportkill  F5 to a file on the demo database, ended by SIGTERM at the
#                 strip question: the earlier report file stays as it was and
#                 the new one written beside it is removed
#     tools       kinprep and kinhome on missing, broken and beepfreq-0 blocks
#     terminals   TERM=dumb and an unknown TERM are refused with a message and
#                 status 2; on TERM=vt100 (no colours, no alternate screen)
#                 input fields stand out in reverse video and labels do not,
#                 and the screen is cleared when the suite is left
# Exit status: 0 passed, 1 failed, 77 skipped (tmux is not installed).
set -u
bin=$1
case=$2
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/kintmux.XXXXXX")
server="kintally-test-$$-$case"
blk="$work/KINFOLIO.BLK"
text=""

tm() { tmux -u -L "$server" -f "$work/tmux.conf" "$@"; }
cleanup() {
  [[ -e "$work/tmux.conf" ]] && tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -n "$text" ]]; then
    echo "screen:"
    nl -ba -w2 -s'|' <<<"$text"
  fi
  exit 1
}

# The pane's text, one line per screen row.
capture() { text=$(tm capture-pane -p -t kin); }
# Row r of the captured screen.
row() { sed -n "${1}p" <<<"$text"; }
# True when row r holds s starting at column c (columns count characters).
at() {
  local r
  r=$(row "$1")
  [[ "${r:$(($2 - 1)):${#3}}" == "$3" ]]
}
# The screen as one line, runs of blanks and line ends made single blanks.
flat() { tr -s ' \n' '  ' <<<"$text"; }

# Polls the pane until the named check holds; fails after about 10 seconds.
waitfor() {
  local i
  for ((i = 0; i < 200; i++)); do
    capture
    "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}
# The screen's stop after a screenful of a report.
more_prompt() { at 25 2 "Any key: next screen   PgDn: next page   PgUp Up Home: back   Esc: stop"; }
# Polls until the named check holds, pressing Space at each screenful stop on
# the way; fails after about 10 seconds.
pagethrough() {
  local i
  for ((i = 0; i < 200; i++)); do
    capture
    "$1" && return 0
    more_prompt && tm send-keys -t kin Space && sleep 0.1
    sleep 0.05
  done
  fail "timed out paging to: $1"
}
# Polls until the program under the runner has ended.
waitend() {
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -s "$work/status" ]] && return 0
    sleep 0.05
  done
  capture
  fail "the program did not end"
}

# Starts the runner in a detached session of the given size. The runner keeps
# the program in the foreground of the pane's terminal, records its process
# id, then its exit status and the terminal modes it left behind.
# The program's process ID; the program may draw before its starter has
# written it, so this waits for the file (written whole, by a rename).
runpid() {
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -s $work/pid ]] && { cat "$work/pid"; return; }
    sleep 0.05
  done
}

start() {
  local cols=$1 rows=$2
  shift 2
  cat >"$work/tmux.conf" <<CONF
set -g status off
set -g remain-on-exit on
set -g default-terminal xterm-256color
CONF
  cat >"$work/run.sh" <<'RUN'
#!/bin/sh
dir=$1
shift
cd "$dir" || exit 1
ulimit -c 0
exec 3<&0
# A background job of sh starts with SIGINT and SIGQUIT ignored; the program
# gets every signal at its default, as from an interactive shell.
TERM=${KINTERM:-xterm-256color} env --default-signal "$@" <&3 3<&- &
echo $! >"$dir/pid.new"
mv "$dir/pid.new" "$dir/pid"
wait $!
echo "status=$?" >"$dir/status.new"
stty -a >"$dir/stty"
mv "$dir/status.new" "$dir/status"
RUN
  rm -f "$work/pid"
  tm new-session -d -s kin -x "$cols" -y "$rows" -e "KINTERM=${KINTERM:-xterm-256color}" sh "$work/run.sh" "$work" "$@" ||
    fail "tmux cannot start a session"
}

# After the program ended: the expected status, the terminal back in its
# normal modes, and the alternate screen left.
expect_restored() {
  local status
  status=$(cat "$work/status")
  [[ "$status" == "status=$1" ]] || fail "exit status: want $1, got $status"
  grep -Eq '(^| )icanon( |;|$)' "$work/stty" || fail "terminal left without icanon: $(cat "$work/stty")"
  grep -Eq '(^| )echo( |;|$)' "$work/stty" || fail "terminal left without echo: $(cat "$work/stty")"
  [[ $(tm display-message -p -t kin '#{alternate_on}') == 0 ]] || fail "the terminal was left on the alternate screen"
}

kintally_screen() {
  at 3 16 "* * *  SUMMARY Reports & KINRECK Program  * * *" && at 1 1 "╔" && at 1 79 "╗" && at 24 1 "╚" && at 24 79 "╝"
}
kinhome_menu() {
  at 1 1 "╔" && grep -q "KINFOLIO Genealogy Suite" <<<"$text" &&
    grep -q "1  KINTALLY   Summary Reports & Relationship Calculator" <<<"$text" &&
    grep -q "Esc  Leave the suite" <<<"$text"
}
main_screen() {
  kintally_screen && at 5 5 "FILE Names:" && at 6 8 "NAME File: KINFOLIO.NAM" && at 9 8 "REL WORK : KINFOLIO.REL" &&
    at 6 40 "Printer DEST: LPT1:  SETUP #: 1" && at 7 40 "Forms WIDTH:  80  LENGTH:  66" && at 8 58 "OFFSET:   0" &&
    at 9 38 "Summary BASE" && at 9 63 "(    0 of     0)" && at 14 8 "F1  Change FILE Names" &&
    at 19 8 "F6  RELATIONSHIP Calculator" && at 21 8 "F9  RETURN to MAIN MENU" && at 14 47 "ID           NAME"
}
editing_names() { at 6 19 "XINFOLIO.NAM" && at 25 24 "Change FILE Names, then Press F1"; }
names_restored() { at 6 19 "KINFOLIO.NAM" && [[ $(row 25 | tr -d ' ') == "" ]]; }
first_prompt() { at 25 31 "Enter First ID="; }
first_shown() { at 15 45 "   33  Charles ASHGROVE" && at 25 30 "Enter Second ID="; }
cousins() { at 16 45 "   38  Mabel LANGLEY" && at 18 46 "Relationship:2Cousin" && at 18 72 "RGL=  0" && at 20 72 "AGL= -3" && at 21 45 "    1  Josiah ASHGROVE" && at 22 52 "Born: 15 Mar 1802"; }
fourteen_first() { at 15 45 "   14  John" && at 25 30 "Enter Second ID="; }
search_prompt() { at 25 20 "Find Name=" && at 25 62 "(Esc to return)"; }
search_typed() { at 25 20 "Find Name=MABEL"; }
mabel_listed() {
  at 14 44 "   38 Mabel LANGLEY       1877-1955" && at 13 43 "╔═ 1 of 1 ═" && at 25 13 "Up Down PgUp PgDn to move, Enter to take"
}
mabel_first() { at 15 45 "   38  Mabel LANGLEY" && at 25 30 "Enter Second ID=" && at 16 45 "_____"; }
stones_listed() { at 13 43 "╔═ 1 of " && at 14 44 "    6 Eliza ASHGROVE"; }
civil_cousins() { at 18 46 "Relationship:3Cousin" && at 25 5 "(Civil Law rules)"; }
base_prompt() { at 25 26 "Enter A-C for Selection BASE"; }
kind_prompt() { at 25 16 "Select  1)Surname Summary  2)Relationship Summary"; }
dest_prompt() { at 25 20 "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"; }
forms_prompt() { at 25 8 "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"; }
start_prompt() { at 25 23 "Start at Beginning of Report? (Y/N)"; }
strip_prompt() { at 25 23 "Print again with offset= 72 (Y/N/A)" && at 23 66 "Page 1" && ! grep -q "╔" <<<"$text"; }
report_end() { at 25 32 "END of REPORT..." && at 23 66 "Page 1"; }
base_a() { at 9 63 "(   68 of    68)" && [[ $(row 25 | tr -d ' ') == "" ]]; }
base_b() { at 9 63 "(   26 of    68)" && [[ $(row 25 | tr -d ' ') == "" ]]; }
base_c() { at 9 63 "(   49 of    68)" && [[ $(row 25 | tr -d ' ') == "" ]]; }
file_prompt() { at 25 21 "Enter REPORT File Name: KINTALLY.RPT"; }
again_prompt() { at 25 23 "Print again with offset= 66 (Y/N/A)"; }
end_prompt() { at 25 32 "END of REPORT..."; }
# From the main screen: F5, the Surname summary on base A to the file
# KINTALLY.RPT, up to the forms-width question.
surname_to_file() {
  waitfor main_screen
  tm send-keys -t kin F5
  waitfor base_prompt
  tm send-keys -t kin a
  waitfor kind_prompt
  tm send-keys -t kin 1
  waitfor dest_prompt
  tm send-keys -t kin 3
  waitfor file_prompt
  tm send-keys -t kin Enter
  waitfor forms_prompt
}
file_strip_prompt() { at 25 23 "Print again with offset= 72 (Y/N/A)"; }
size_message() {
  flat | grep -q "KINTALLY needs a terminal of at least 80 columns and 25 rows - please enlarge this window"
}

need_tmux() {
  command -v tmux >/dev/null || {
    echo "SKIP: tmux is not installed"
    exit 77
  }
}

case "$case" in
handover)
  need_tmux
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  echo "otherprog.colour=42" >>"$blk"
  line=$(wc -l <"$blk")
  inode=$(stat -c %i "$blk")
  start 80 25 "$bin/kintally" "$blk"
  waitfor kintally_screen
  # While the program runs its terminal delivers bytes unechoed, one at a time.
  modes=$(stty -a -F "$(tm display-message -p -t kin '#{pane_tty}')")
  grep -Eq '(^| )-icanon( |$)' <<<"$modes" && grep -Eq '(^| )-echo( |$)' <<<"$modes" ||
    fail "the terminal is not in raw mode while the program runs: $modes"
  tm send-keys -t kin F9
  waitfor kinhome_menu
  [[ $(stat -c %i "$blk") != "$inode" ]] || fail "F9 did not write the block back"
  [[ $(sed -n "${line}p" "$blk") == "otherprog.colour=42" ]] || fail "the other program's entry moved or went: $(cat "$blk")"
  [[ $(head -1 "$blk") == "KINFOLIO SHARED BLOCK 1" ]] || fail "block header lost"
  tm send-keys -t kin x
  tm send-keys -t kin Escape
  waitend
  expect_restored 0
  ;;
initialise)
  need_tmux
  start 80 25 "$bin/kintally" "$blk"
  waitfor kinhome_menu
  [[ -s "$blk" ]] || fail "kinprep wrote no block"
  tm send-keys -t kin 1
  waitfor kintally_screen
  kill -TERM "$(runpid)"
  waitend
  expect_restored 143
  ;;
small)
  need_tmux
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 60 20 "$bin/kintally" "$blk"
  waitfor size_message
  tm resize-window -t kin -x 80 -y 25
  waitfor kintally_screen
  kill -TERM "$(runpid)"
  waitend
  expect_restored 143
  ;;
mainscreen)
  need_tmux
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  tm send-keys -t kin F1
  tm send-keys -t kin x
  waitfor editing_names
  tm send-keys -t kin Escape
  waitfor names_restored
  kill -TERM "$(runpid)"
  waitend
  expect_restored 143
  ;;
calculator)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  tm send-keys -t kin F6
  waitfor first_prompt
  tm send-keys -t kin 3 3 Enter
  waitfor first_shown
  tm send-keys -t kin 3 8 Enter
  waitfor cousins
  tm send-keys -t kin F2
  waitfor civil_cousins
  # Esc and a new first ID in one write: Esc leaves the second ID, 14 is the new first.
  tm send-keys -t kin Escape 1 4 Enter
  waitfor fourteen_first
  tm send-keys -t kin Escape
  waitfor first_prompt
  tm send-keys -t kin Escape
  waitfor main_screen
  tm send-keys -t kin F9
  waitfor kinhome_menu
  tm send-keys -t kin Escape
  waitend
  expect_restored 0
  ;;
namesearch)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  tm send-keys -t kin F6
  waitfor first_prompt
  tm send-keys -t kin F3
  waitfor search_prompt
  tm send-keys -t kin m a b e l
  waitfor search_typed
  tm send-keys -t kin Enter
  waitfor mabel_listed
  tm send-keys -t kin Enter
  waitfor mabel_first
  before=$text
  tm send-keys -t kin F3 e l i z a Enter
  waitfor stones_listed
  tm send-keys -t kin Escape
  waitfor mabel_first
  [[ "$text" == "$before" ]] || fail "the window left debris: before it was
$before"
  tm send-keys -t kin Escape
  waitfor first_prompt
  tm send-keys -t kin Escape
  waitfor main_screen
  tm send-keys -t kin F9
  waitfor kinhome_menu
  tm send-keys -t kin Escape
  waitend
  expect_restored 0
  ;;
reportkill)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  report="$work/KINTALLY.RPT"
  echo "the earlier report" >"$report"
  start 80 25 "$bin/kintally" "$blk"
  surname_to_file
  tm send-keys -t kin Y
  waitfor start_prompt
  tm send-keys -t kin Y
  waitfor file_strip_prompt
  new=("$report".??????)
  [[ -s ${new[0]} ]] || fail "no new report file beside the earlier one"
  kill -TERM "$(runpid)"
  waitend
  expect_restored 143
  [[ $(cat "$report") == "the earlier report" ]] || fail "the earlier report was touched"
  [[ ! -e ${new[0]} ]] || fail "the new report file was left behind: ${new[0]}"
  ;;
signals)
  need_tmux
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  # A sanitizer build would take the crash signals for its own reports.
  nosan=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:handle_sigill=0
  for sig in QUIT USR1 USR2 ALRM PIPE SEGV BUS FPE ABRT ILL; do
    rm -f "$work/status"
    start 80 25 env ASAN_OPTIONS=$nosan UBSAN_OPTIONS=$nosan "$bin/kintally" "$blk"
    waitfor kintally_screen
    kill -"$sig" "$(runpid)"
    waitend
    expect_restored $((128 + $(kill -l "$sig"))) || fail "SIG$sig"
    tm kill-session -t kin
  done
  ;;
bases)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  for base in a b c; do
    tm send-keys -t kin F3
    waitfor base_prompt
    tm send-keys -t kin "$base"
    waitfor "base_$base"
  done
  tm send-keys -t kin F9
  waitfor kinhome_menu
  tm send-keys -t kin Escape
  waitend
  expect_restored 0
  ;;
report)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  tm send-keys -t kin F3
  waitfor base_prompt
  tm send-keys -t kin a
  waitfor base_a
  tm send-keys -t kin F5
  waitfor kind_prompt
  tm send-keys -t kin 1
  waitfor dest_prompt
  tm send-keys -t kin 1
  waitfor forms_prompt
  tm send-keys -t kin y
  waitfor start_prompt
  tm send-keys -t kin y
  waitfor more_prompt
  pagethrough strip_prompt
  tm send-keys -t kin n
  waitfor report_end
  tm send-keys -t kin x
  waitfor kintally_screen
  tm send-keys -t kin F9
  waitfor kinhome_menu
  tm send-keys -t kin Escape
  waitend
  expect_restored 0
  ;;
summaries)
  need_tmux
  "$bin/makedemo" "$work" || fail "makedemo failed"
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  start 80 25 "$bin/kintally" "$blk"
  surname_to_file
  tm send-keys -t kin A
  waitfor start_prompt
  tm send-keys -t kin Y
  waitfor end_prompt
  report="$work/KINTALLY.RPT"
  grep -q "^                                                         Surname Summary Report" "$report" ||
    fail "no report title in the file"
  grep -q "^        ASHGROVE        A261       16    9    26\*     25   26 1802 1963" "$report" ||
    fail "no ASHGROVE line in the file: $(grep ASHGROVE "$report")"
  grep -q "^        Total #Names= 24 " "$report" || fail "no Total line in the file"
  grep -q "^           Surname      SNDX #MAR   MP MY>0 LOMY HIMY    DY>0" "$report" ||
    fail "the second strip is missing"
  tm send-keys -t kin Space
  waitfor kintally_screen
  tm send-keys -t kin F3
  waitfor base_prompt
  tm send-keys -t kin c
  waitfor base_c
  tm send-keys -t kin F5
  waitfor kind_prompt
  tm send-keys -t kin 2
  waitfor dest_prompt
  tm send-keys -t kin 1
  waitfor forms_prompt
  tm send-keys -t kin Y
  waitfor start_prompt
  tm send-keys -t kin Y
  pagethrough again_prompt
  tm send-keys -t kin N
  waitfor end_prompt
  tm send-keys -t kin Space
  waitfor base_c
  kill -TERM "$(runpid)"
  waitend
  expect_restored 143
  ;;
terminals)
  need_tmux
  "$bin/kinprep" --no-menu "$blk" || fail "kinprep --no-menu failed"
  # The terminal library keeps what it set up for a type it cannot find, with
  # nothing handed back to free: a sanitizer build is told not to count it.
  for t in dumb nosuchterm; do
    rm -f "$work/status"
    KINTERM=$t start 80 25 env ASAN_OPTIONS=detect_leaks=0 "$bin/kintally" "$blk"
    waitend
    text=$(tm capture-pane -p -J -S - -t kin)  # with the lines scrolled away, wrapped lines joined
    [[ $(cat "$work/status") == "status=2" ]] || fail "TERM=$t: want status 2, got $(cat "$work/status")"
    grep -q "kintally: the terminal type TERM=$t" <<<"$text" || fail "TERM=$t: no message naming the terminal"
    tm kill-session -t kin
  done
  rm -f "$work/status"
  KINTERM=vt100 start 80 25 "$bin/kintally" "$blk"
  waitfor main_screen
  # With attributes: the label plain, the NAME file field reversed.
  styled=$(tm capture-pane -p -e -t kin | sed -n 6p)
  [[ "$styled" == *"NAME File: "$'\e[7m'"KINFOLIO.NAM"* ]] || fail "vt100: field not in reverse video: $(cat -v <<<"$styled")"
  [[ "$styled" != *$'\e[7m'"NAME File"* ]] || fail "vt100: label in reverse video: $(cat -v <<<"$styled")"
  tm send-keys -t kin F9
  waitfor kinhome_menu
  tm send-keys -t kin Escape
  waitend
  capture
  [[ $(cat "$work/status") == "status=0" ]] || fail "vt100: want status 0, got $(cat "$work/status")"
  ! grep -q "KINFOLIO Genealogy Suite" <<<"$text" || fail "vt100: the menu stayed on the screen after the suite ended"
  ;;
tools)
  cd "$work" || fail "no work folder"
  # No file: the default block, written in the current folder by default.
  "$bin/kinprep" --no-menu || fail "kinprep --no-menu failed"
  [[ $(head -1 KINFOLIO.BLK) == "KINFOLIO SHARED BLOCK 1" ]] || fail "no default block in the current folder"
  grep -qx "beepfreq=800" KINFOLIO.BLK || fail "default block lacks beepfreq=800"
  # A valid block is left exactly as it is.
  echo "otherprog.colour=42" >>KINFOLIO.BLK
  cp KINFOLIO.BLK before
  "$bin/kinprep" --no-menu KINFOLIO.BLK || fail "kinprep on a valid block failed"
  cmp -s KINFOLIO.BLK before || fail "kinprep changed a valid block"
  # A block saying none was received is initialised, other entries kept.
  printf 'KINFOLIO SHARED BLOCK 1\nbeepfreq=0\notherprog.colour=42\n' >zero.blk
  "$bin/kinprep" --no-menu zero.blk || fail "kinprep on a beepfreq 0 block failed"
  [[ $(sed -n 2p zero.blk) == "beepfreq=800" && $(sed -n 3p zero.blk) == "otherprog.colour=42" ]] ||
    fail "beepfreq 0 block not initialised in place: $(cat zero.blk)"
  # A broken block: status 2, a message naming the file, the file untouched.
  printf 'KINFOLIO SHARED BLOCK 1\nbeepfreq=loud\n' >bad.blk
  cp bad.blk bad.before
  "$bin/kinprep" --no-menu bad.blk 2>err
  [[ $? == 2 ]] || fail "kinprep on a broken block: want status 2"
  grep -q "bad.blk" err || fail "kinprep's message does not name the file: $(cat err)"
  cmp -s bad.blk bad.before || fail "kinprep changed a broken block"
  # Control bytes in a file name or an entry name are escaped in the message.
  evil=$'bad\033]0;x\a\033[2J.blk'
  printf 'KINFOLIO SHARED BLOCK 1\nfgcolor.\033[2J=1\n' >"$evil"
  for prog in kinprep kinhome; do
    if [[ $prog == kinprep ]]; then "$bin/kinprep" --no-menu "$evil" 2>err; else "$bin/kinhome" "$evil" 2>err </dev/null; fi
    [[ $? == 2 ]] || fail "$prog on a block with control bytes in its names: want status 2"
    grep -q $'\033' err && fail "$prog printed a raw escape byte: $(cat -v err)"
    grep -qF 'bad\x1B]0;x\x07\x1B[2J.blk' err && grep -qF 'fgcolor.\x1B[2J' err ||
      fail "$prog did not show the escaped names: $(cat -v err)"
  done
  "$bin/kinprep" --bogus 2>err
  [[ $? == 2 && $(cat err) == $'kinprep: unknown option --bogus\nsee kinprep --help' ]] ||
    fail "kinprep --bogus: want status 2, what was wrong and where the help is: $(cat err)"
  # kinhome refuses missing, broken and empty blocks before touching the terminal.
  for f in missing.blk bad.blk; do
    "$bin/kinhome" "$f" 2>err </dev/null
    [[ $? == 2 ]] && grep -q "$f" err || fail "kinhome $f: want status 2 and a message naming the file"
  done
  printf 'KINFOLIO SHARED BLOCK 1\nbeepfreq=0\n' >empty.blk
  "$bin/kinhome" empty.blk 2>err </dev/null
  [[ $? == 2 ]] || fail "kinhome on a beepfreq 0 block: want status 2"
  ;;
*)
  fail "unknown case $case"
  ;;
esac
echo "PASS: $case"
