#!/bin/sh
# The COUNT largest section-1 pages of Debian's manpages-ja that Shift_JIS can hold, unpacked
# and converted to Shift_JIS into OUTPUT_FOLDER, for the benchmarks that open many real files.
# Usage: manpage_largest.sh OUTPUT_FOLDER COUNT
set -eu
out=$1
count=$2
folder=/usr/share/man/ja/man1
if [ ! -d "$folder" ]; then
    echo "$folder is missing: the package manpages-ja is needed" >&2
    exit 1
fi
work="$out.tmp"
rm -rf "$work"
mkdir -p "$work"
made=0
for page in $(cd "$folder" && ls -S -- *.1.gz); do
    name=${page%.gz}
    if gzip -dc "$folder/$page" | iconv -f UTF-8 -t CP932 >"$work/$name" 2>/dev/null; then
        made=$((made + 1))
        [ "$made" -lt "$count" ] || break
    else
        rm -f "$work/$name"
    fi
done
if [ "$made" -lt "$count" ]; then
    echo "only $made pages could be converted" >&2
    exit 1
fi
rm -rf "$out"
mv "$work" "$out"
