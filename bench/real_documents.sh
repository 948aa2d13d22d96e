#!/usr/bin/env bash
# Whether the print merge prints real documents as a reader prints them.
# Each document of the set below, real files from Debian's packages, is
# merged alone through the client's merge (the merge module), each merged
# page is rendered by the print dialog's render workers (Qt PDF) at DPI,
# and compared with mupdf's print of the original page (comments, fields
# and layers as for printing: bench/real_documents_reader.js), fitted onto
# A4 as the merge fits it: the shown page (crop box within the media box,
# turned) scaled to fit 595 x 842 points, proportions kept, centred. The
# pages are compared by cells (bench/real_documents_bench.cpp): a GRID x
# GRID grid, a cell differs when the mean of one of its colour channels is
# more than THRESHOLD (of 255) apart. Per document it prints the pages, the
# share of differing cells on its worst page and which page that is, and
# "match" when that share is at most LIMIT percent, else "differs"; then,
# as a hint to why, the worst share against Qt PDF's own render of the
# original pages (annotations as for the screen): a document that differs
# from the reader but not from that comes to a disagreement of the two
# renderers rather than of the merge.
#
# The set is fetched with `apt-get download` into ~/.cache/real-documents
# the first time (some 1.1 GB of packages, texlive-latex-extra-doc half of
# it); the files are listed below by package and path, nothing of them is
# kept in the checkout. Needs mutool (Debian's mupdf-tools) and the bench
# preset built:
#   cmake --preset bench && cmake --build --preset bench -j3
# BENCH=path names another build's real_documents_bench; DOCUMENTS="a b"
# picks documents by label; DPI (default 72), GRID (32), THRESHOLD (24),
# LIMIT (1.0); OUT=dir keeps, per document, the reader's pages and, for
# each page with a differing cell, a sheet of the merged page, the
# reader's and the differing cells marked (OUT/label/page-N.png).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${BENCH:-${root}/build/bench/bench/real_documents_bench}"
reader="${root}/bench/real_documents_reader.js"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool missing: apt-get install mupdf-tools" >&2; exit 1; }
dpi="${DPI:-72}"
grid="${GRID:-32}"
threshold="${THRESHOLD:-24}"
limit="${LIMIT:-1.0}"
cache="${HOME}/.cache/real-documents"

# label | package | path in the package | what it has
set_list() {
  cat <<'EOF'
r-data|r-doc-pdf|./usr/share/R/doc/manual/R-data.pdf|pdfTeX manual, Letter pages
booktabs|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/booktabs/booktabs.pdf|pdfTeX, tables
beamer-talk|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/beamer/beamerexample-conference-talk.pdf|beamer slides, 4:3 pages
fontspec|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/fontspec/fontspec.pdf|LuaTeX/XeTeX, OpenType fonts
ctex-faq|texlive-lang-chinese|./usr/share/doc/texlive-doc/latex/ctex-faq/ctex-faq.pdf|CJK: Chinese, xdvipdfmx
exam-zh|texlive-lang-chinese|./usr/share/doc/texlive-doc/xelatex/exam-zh/examples/example-single.pdf|CJK: Chinese exam paper, XeTeX
bxjscls|texlive-lang-japanese|./usr/share/doc/texlive-doc/latex/bxjscls/bxjscls-manual.pdf|CJK: Japanese
oblivoir|texlive-lang-korean|./usr/share/doc/texlive-doc/latex/kotex-oblivoir/oblivoir-simpledoc.pdf|CJK: Korean
debref-zh|debian-reference-zh-cn|./usr/share/debian-reference/debian-reference.zh-cn.pdf|CJK: Chinese book, XeTeX
pdfcomment|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/pdfcomment/example.pdf|comments without appearances, Print flag (pdfTeX)
pdfcomment-gs|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/pdfcomment/example_latex_dvips_ps2pdf.pdf|the same comments through Ghostscript
pdfcomment-man|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/pdfcomment/pdfcomment.pdf|notes, markup, an attachment with its appearance
pdfmarginpar|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/pdfmarginpar/pdfmarginpar.pdf|sticky notes and FreeText, no appearances
dvdcoll|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/dvdcoll/dcexample.pdf|notes with appearances, no Print flag
hypdvips|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/hypdvips/hypdvips.pdf|attachments with and without appearances, Ghostscript
form-cups|cups-filters|./usr/share/cups/data/form_english.pdf|form: text fields, LibreOffice
form-fields|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/interactiveworkbook/samplefiles/field.pdf|form: 30 text fields, Acrobat Distiller 4
form-eqpin|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/eq-pin2corr/doc/eqpin2corrman.pdf|form: text, check, radio, buttons; layers; Distiller 21
form-l3text|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/pdfmanagement-testphase/l3pdffield-textfield.pdf|form: text fields, pdfTeX
layers-ocgx|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/ocgx/demo-ocgx.pdf|layers (ocgx)
layers-ocgp|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/ocg-p/examples/ocg-p_example_1.pdf|layers (ocg-p), MiKTeX
layers-todo|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/todonotes/examples/saveColorByUsingLayers.pdf|layers (todonotes)
microtype|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/microtype/microtype.pdf|layers and a check box
rotated-seminar|texlive-latex-recommended-doc|./usr/share/doc/texlive-doc/latex/seminar/semsamp2.pdf|rotated pages, Ghostscript
rotated-quartz|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/swfigure/FSFakeA3horiz.pdf|rotated A3 page, macOS Quartz
quartz-photo|texlive-pictures-doc|./usr/share/doc/texlive-doc/latex/hvfloat/felsen-wasser-small.pdf|a photograph, macOS Quartz, rotated
cairo-zh|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/hitreport/figures/scan-copyright.pdf|cairo, a Chinese form under a "SCANNED COPY" stamp
scan-photo|texlive-pictures-doc|./usr/share/doc/texlive-doc/latex/tile-graphic/examples/postscript/flowers.pdf|an image page, 4032x2268 JPEG with an ICC profile, Acrobat Image Conversion
scan-choo|texlive-pictures-doc|./usr/share/doc/texlive-doc/latex/tile-graphic/examples/choo/choo.pdf|an image page, Acrobat 7 Image Conversion
word-zh|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/hitreport/figures/scan-record.pdf|Microsoft Word 2016, a Chinese form table in bold SimHei
word-cover|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/iwhdp/Deckblatt_2015.pdf|Microsoft Word 2007
powerpoint|texlive-lang-chinese|./usr/share/doc/texlive-doc/latex/texproposal/figures/TeX-Word-Diff.pdf|Microsoft PowerPoint 2016, Chinese
openoffice|texlive-pictures-doc|./usr/share/doc/texlive-doc/latex/mathspic/sourcecode113.pdf|OpenOffice.org 3.3, 82 pages
aspose|texlive-latex-extra-doc|./usr/share/doc/texlive-doc/latex/hitreport/photo/hitsz.pdf|Aspose.PDF for .NET
groff-mom|groff|./usr/share/doc/groff-base/examples/mom/sample_docs.pdf.gz|groff gropdf
poster-distiller|texlive-lang-chinese|./usr/share/doc/texlive-doc/latex/texproposal/figures/CQUThesis-poster.pdf|a poster, Acrobat Distiller 11, rotated
pgfplots-table|texlive-pictures-doc|./usr/share/doc/texlive-doc/latex/pgfplots/pgfplotstable.pdf|LuaTeX, layers and fields
EOF
}

# The document of label $1 in the cache, fetched and unpacked when missing.
source_of() {
  local label="$1" package="$2" path="$3" file="${cache}/files/$1.pdf" deb
  if [ ! -s "$file" ]; then
    mkdir -p "${cache}/debs" "${cache}/files"
    deb="$(ls "${cache}/debs/${package}"_*.deb 2>/dev/null | head -n1 || true)"
    if [ -z "$deb" ]; then
      (cd "${cache}/debs" && apt-get download "$package" >/dev/null 2>&1) || return 1
      deb="$(ls "${cache}/debs/${package}"_*.deb | head -n1)"
    fi
    if [[ "$path" == *.gz ]]; then
      dpkg-deb --fsys-tarfile "$deb" | tar -x -O "$path" | gunzip >"$file" || { rm -f "$file"; return 1; }
    else
      dpkg-deb --fsys-tarfile "$deb" | tar -x -O "$path" >"$file" || { rm -f "$file"; return 1; }
    fi
  fi
  echo "$file"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${OUT:-}"

printf '%-17s %5s %8s %5s  %-8s %8s  %s\n' document pages worst page verdict "Qt orig" "what it has"
matched=0 differed=0 failed=0
while IFS='|' read -r label package path what; do
  if [ -n "${DOCUMENTS:-}" ] && [[ " ${DOCUMENTS} " != *" ${label} "* ]]; then continue; fi
  if ! file="$(source_of "$label" "$package" "$path")"; then
    printf '%-17s %s\n' "$label" "cannot be had (${package})"
    failed=$((failed + 1))
    continue
  fi
  dir="${work}/${label}"
  [ -n "$out" ] && dir="${out}/${label}"
  rm -rf "$dir" && mkdir -p "$dir/reader"
  # mupdf's warnings (no colour management in Debian's build) are dropped.
  if ! mutool run "$reader" "$file" "$dir/reader" "$dpi" >/dev/null 2>&1; then
    printf '%-17s %s\n' "$label" "mupdf cannot read it"
    failed=$((failed + 1))
    continue
  fi
  save=()
  [ -n "$out" ] && save=(--save "$dir")
  result="$("$bench" "$file" "$dir/reader" --dpi "$dpi" --grid "$grid" --threshold "$threshold" "${save[@]}" 2>/dev/null)" || true
  if [[ "$result" =~ ^pages\ ([0-9]+)\ worst\ ([0-9.]+)%\ page\ ([0-9]+)\ cells\ [0-9]+\ qt\ ([0-9.]+)% ]]; then
    pages="${BASH_REMATCH[1]}" worst="${BASH_REMATCH[2]}" page="${BASH_REMATCH[3]}" qt="${BASH_REMATCH[4]}"
    if awk -v w="$worst" -v l="$limit" 'BEGIN { exit !(w <= l) }'; then
      verdict=match matched=$((matched + 1))
    else
      verdict=differs differed=$((differed + 1))
    fi
    printf '%-17s %5s %7s%% %5s  %-8s %7s%%  %s\n' "$label" "$pages" "$worst" "$page" "$verdict" "$qt" "$what"
  else
    printf '%-17s %s\n' "$label" "${result:-the bench gave no answer}"
    failed=$((failed + 1))
  fi
done < <(set_list)
echo "${matched} match, ${differed} differ, ${failed} not compared (dpi ${dpi}, grid ${grid}x${grid}," \
  "threshold ${threshold}, limit ${limit}%)"
