#!/bin/sh
# Real Japanese text for the end-to-end tests: manual pages of Debian's manpages-ja, unpacked
# and converted with iconv into each encoding the editor reads, one folder per encoding.
# Usage: manpage_fixtures.sh OUTPUT_FOLDER PAGE... (a page as man1/bash.1)
set -eu
out=$1
shift
work="$out.tmp"
rm -rf "$work"
mkdir -p "$work"
for form in utf8 utf8bom sjis euc jis utf16le utf16lebom utf16be utf16bebom; do
    mkdir -p "$work/$form"
done
for page in "$@"; do
    source="/usr/share/man/ja/$page.gz"
    if [ ! -f "$source" ]; then
        echo "$source is missing: the package manpages-ja is needed" >&2
        exit 1
    fi
    name=$(basename "$page")
    gzip -dc "$source" >"$work/utf8/$name"
    text="$work/utf8/$name"
    { printf '\357\273\277'; cat "$text"; } >"$work/utf8bom/$name"
    iconv -f UTF-8 -t CP932 "$text" >"$work/sjis/$name"
    iconv -f UTF-8 -t EUC-JP "$text" >"$work/euc/$name"
    iconv -f UTF-8 -t ISO-2022-JP "$text" >"$work/jis/$name"
    iconv -f UTF-8 -t UTF-16LE "$text" >"$work/utf16le/$name"
    { printf '\377\376'; cat "$work/utf16le/$name"; } >"$work/utf16lebom/$name"
    iconv -f UTF-8 -t UTF-16BE "$text" >"$work/utf16be/$name"
    { printf '\376\377'; cat "$work/utf16be/$name"; } >"$work/utf16bebom/$name"
done
rm -rf "$out"
mv "$work" "$out"
