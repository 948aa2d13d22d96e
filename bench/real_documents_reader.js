// `mutool run real_documents_reader.js SOURCE.pdf OUT_DIR DPI`: a reader's
// print of each page of SOURCE, as OUT_DIR/page-N.png: the shown page (the
// crop box within the media box, turned as the page says) scaled to fit
// an A4 page of 595 x 842 points at DPI, proportions kept; the bench
// centres it. mupdf draws the comments, fields and layers for printing
// ("Print" usage), which `mutool draw` cannot ask for: it draws them for
// the screen, with the comments that have no Print flag.
var doc = new Document(scriptArgs[0]);
var out = scriptArgs[1];
var dpi = Number(scriptArgs[2]);
var pages = doc.countPages();
for (var i = 0; i < pages; ++i) {
	var page = doc.loadPage(i);
	var b = page.bound();
	var w = b[2] - b[0], h = b[3] - b[1];
	var s = Math.min(595 / w, 842 / h) * dpi / 72;
	// mupdf 1.21 leaves the comments and fields out when the fourth
	// argument is true.
	var pix = page.toPixmap([s, 0, 0, s, 0, 0], DeviceRGB, false, false, "Print");
	pix.saveAsPNG(out + "/page-" + (i + 1) + ".png");
}
print(pages);
