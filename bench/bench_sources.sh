# Sourced by the print benches: timing helpers and the real documents they
# fetch from Debian's packages into ~/.cache/print-bench the first time.

# seconds COMMAND...: the wall time the command takes.
seconds() { local s e; s=$(date +%s.%N); "$@"; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'; }
# median: the median of the numbers on stdin, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The worksheets' photos: four camera photos of Debian's mate-backgrounds
# (Canon EOS 400D, 350D and Digital Rebel, Konica Minolta DiMAGE Z5; 1680 x
# 1050 to 2560 x 1920), kept in the cache with the manual.
photo_sources() {
  local cache="${HOME}/.cache/print-bench/photos" deb
  mkdir -p "$cache"
  if [ ! -f "${cache}/Wood.jpg" ]; then
    (cd "$cache" && apt-get download mate-backgrounds >/dev/null 2>&1) || return 1
    deb="$(ls "$cache"/mate-backgrounds_*.deb | head -n1)"
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$cache" --wildcards '*/nature/Storm.jpg' '*/nature/Blinds.jpg' \
      '*/nature/Dune.jpg' '*/nature/Wood.jpg' || return 1
    find "$cache/usr" -name '*.jpg' -exec mv {} "$cache" \;
    rm -rf "$deb" "${cache}/usr"
  fi
  for name in Storm Blinds Dune Wood; do echo "${cache}/${name}.jpg"; done
}

# The real book: a manual no one here made, cut to a textbook's length.
manual_source() {
  local cache="${HOME}/.cache/print-bench" deb
  mkdir -p "$cache"
  if [ ! -f "${cache}/fullrefman.pdf" ]; then
    (cd "$cache" && apt-get download r-doc-pdf >/dev/null 2>&1) || return 1
    deb="$(ls "$cache"/r-doc-pdf_*.deb | head -n1)"
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$cache" --wildcards '*fullrefman.pdf' || return 1
    mv "$(find "$cache" -name fullrefman.pdf -path '*/usr/*' | head -n1)" "${cache}/fullrefman.pdf"
    rm -rf "$deb" "${cache}/usr"
  fi
  mutool merge -o "$1" "${cache}/fullrefman.pdf" 1-311
}
