#!/usr/bin/env bash
# Builds the program, then starts it under a virtual display and saves
# pictures into build/screenshots/: on the demo package the main window with
# its start page (main.png), its share links opened (main-share.png) and the
# page built again with the package's stored rating (main-rating.png), the
# package catalogue (catalog.png, and opened again: catalog-again.png, with a
# vendor chosen: catalog-vendor.png, and one of its certifications:
# catalog-certification.png), the about window, the
# preferences and the share settings (preferences.png, sharesettings.png), the
# annotation dialogs (dialog-tags.png, dialog-mycomment.png, dialog-feedback.png,
# dialog-discussion.png, and a discussion entry that does not reach the site:
# the message and the dialog that keeps it, dialog-discussion-notsent.png,
# dialog-discussion-kept.png) and the profile dialog, also with its check message
# (profile.png, profile-invalid.png), the
# Create a Test dialog with a filled pool and with a refused setting, a test
# (the options of a quiz and of Test A, a question, its keyboard help
# (test-keyboardhelp.png), the question in the smallest window with the
# largest font and its toolbar's extension opened (test-small.png,
# test-small-more.png), its test-paper printing,
# the page that says its page process died (test-pageclosed.png), the item review (also of the finished test:
# test-itemreview-finished.png), the result page and its questions, a question in review
# (also with text typed into its discussion box, with the site out of
# reach: test-review-offline.png, and one whose show-me item's box is opened:
# test-review-showme.png), the review of the wrong answers
# (test-review-wrong.png), the result again by Esc from the finished test's
# item review (test-result-again.png), the pause dialog and
# the more-time dialog of a fixed-time test, as offered and with a refused
# value, a quiz question showing its answer (test-quiz-answer.png) and the
# last one kept after No to the end of the questions (test-quiz-lastno.png):
# test-*.png; an
# interactive question of each kind in Test B with an answer, and each in
# review: test-module-*.png; Test C's choose list whose order does not count:
# test-module-choose-anyorder.png), the case-study viewer (tabs and sub-sections
# of both marker forms, an exhibit tab, an exhibit alone: casestudy-*.png)
# and the notes review of a result (test-notesreview.png, and the result
# back from it: test-notesreview-back.png), the test history
# and the objective and test readiness over several finished tests of each
# kind (report-*.png; the history also in the smallest window with the
# largest font: report-history-small.png), the diagnostic window
# after a run on the demo package, the study material (a note, a discussion
# entry of the note on its way, then not reaching the site and staying in its
# box, back in it after the next note and back, then posted again and shown:
# study-discussion-sending.png, study-discussion-notsent.png,
# study-discussion-kept.png, study-discussion-back.png,
# study-discussion-sent.png; the notes list
# with a search, an article, the objectives (and with their notes), a flash card, the study guide, a
# note's Related Questions test (study-relatedquestions.png), a
# presentation slide and the start page back after Esc on it: study-*.png),
# the content review (its selection page,
# the index of the demo's questions, a question with the rating panel beside
# it and the panel alone: review-*.png), the exit page, the splash, the download
# manager while it fetches, for a package the site does not have
# (downloadmanager-notoffered.png) and as it refuses the development key for a site
# elsewhere (downloadmanager-refused.png) and the whole screen; without
# a package the page that leads to one (nopackage.png); then the demo package
# once more on a 1920 x 1080 screen at a display scale of 2 (QT_SCALE_FACTOR=2)
# into build/screenshots/scale2/, where the main window, its menus and its
# status bar must still fit on the screen; last, one interactive question of
# each kind with an answer, in the test and in review (module_*.png).
# The program runs as on a first start: its data folder and settings live in a
# temporary folder, so nothing of the user's own is read or changed. Its web
# site is the loopback demo site (tools/quizmillsite), which sends downloads
# slowly so that one can be seen in progress. Whatever a start prints to the
# terminal is shown (normally nothing).
#
# QM_BUILD_DIR   build folder (default: build)
# QM_JOBS        parallel build jobs (default: the number of cores)
# QM_SITE_PORT   port of the loopback site (default: 18765)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"
out="$build/screenshots"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QM_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j"$jobs" --target quizmill quizmillsite

program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"
sandbox="$(mktemp -d)"
site_pid=""
cleanup() {
  if [ -n "$site_pid" ]; then kill "$site_pid" 2>/dev/null || true; fi
  rm -rf "$sandbox"
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

port="${QM_SITE_PORT:-18765}"
"$build/bin/quizmillsite" --port "$port" --slow 150 >"$sandbox/site.log" 2>&1 &
site_pid=$!
sleep 1
export QUIZMILL_SITE_URL="http://127.0.0.1:$port/"

# shoot <folder> <screen> <package or -> [VAR=value...]: one first start,
# pictures into folder.
shoot() {
  local folder="$1" screen="$2" package="$3"
  shift 3
  local run="$sandbox/run$RANDOM"
  local args=()
  [ "$package" != "-" ] && args=("$package")
  mkdir -p "$folder" "$run/local"
  env XDG_DATA_HOME="$run/local" XDG_CONFIG_HOME="$run/config" QUIZMILL_REGISTRY_DIR="$run/registry" \
    QUIZMILL_SCREENSHOT_DIR="$folder" "$@" \
    timeout 420 xvfb-run -a -s "-screen 0 $screen" "$program" "${args[@]}" >"$run/stdout.log" 2>"$run/stderr.log" \
    || { rc=$?; [ "$rc" = 124 ] && echo "The screenshot run into $folder took longer than 7 minutes." >&2
         tail -20 "$run/stderr.log" >&2; exit 1; }
  if [ -s "$run/stderr.log" ]; then
    echo "The start printed to the terminal:" >&2
    cat "$run/stderr.log" >&2
  fi
}

mkdir -p "$out" "$out/scale2"
rm -f "$out"/*.png "$out/scale2"/*.png
shoot "$out" 1280x900x24 "$demo"
shoot "$out" 1280x900x24 -
shoot "$out/scale2" 1920x1080x24 "$demo" QT_SCALE_FACTOR=2

# One interactive question of each kind, in a question page of the page tool's own.
"$here/scripts/screenshot-pages.sh" "$out" module_fill_test module_fill_review module_dragndrop_test \
  module_dragndrop_review module_choose_test module_choose_review module_hotspot_test module_hotspot_review \
  module_simulation_test module_simulation_review module_treeview_test module_treeview_review >/dev/null
ls -1 "$out"/*.png "$out/scale2"/*.png
