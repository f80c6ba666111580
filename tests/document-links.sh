#!/bin/bash
# Checks the links of README.md and docs/*.md under TOP: every relative link
# names a file or folder that is there, and a link to a heading (#…, also in
# another document) names a heading of that document, as GitHub makes its
# anchors. Links inside code are not links.
set -uo pipefail
top=${1:?usage: document-links.sh TOP}
broken=0

# anchors FILE: the anchor of each heading, one a line.
anchors() {
  awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr 'A-Z' 'a-z' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

# links FILE: "LINE<tab>TARGET" for each link outside code.
links() {
  awk '/^```/ { code = !code; next }
       !code {
         line = $0
         gsub(/`[^`]*`/, "", line)
         while (match(line, /\]\([^)]*\)/)) {
           print NR "\t" substr(line, RSTART + 2, RLENGTH - 3)
           line = substr(line, RSTART + RLENGTH)
         }
       }' "$1"
}

for doc in "$top/README.md" "$top"/docs/*.md; do
  [ -f "$doc" ] || continue
  while IFS=$'\t' read -r line target; do
    case "$target" in
      http://* | https://* | mailto:*) continue ;;
    esac
    path=${target%%#*}
    anchor=""
    [ "$path" = "$target" ] || anchor=${target#*#}
    if [ -z "$path" ]; then
      file=$doc
    else
      file="$(dirname "$doc")/$path"
    fi
    where="${doc#"$top"/}:$line: ($target)"
    if [ ! -e "$file" ]; then
      echo "$where names $path, which is not there"
      broken=$((broken + 1))
    elif [ -n "$anchor" ] && ! anchors "$file" | grep -qxF -- "$anchor"; then
      echo "$where: $(realpath -m --relative-to="$top" "$file") has no heading #$anchor"
      broken=$((broken + 1))
    fi
  done < <(links "$doc")
done
[ "$broken" -eq 0 ] && echo "document links: every one names what is there"
exit $((broken != 0))
