# Splits the trace of one print (the lines of the logging category
# "manager.print.trace", app/tools/print/print_trace.h) into its stages, in
# milliseconds from the tap. Reads a whole log, of the bench's `--print` or
# of the real `manager` run with
#   QT_LOGGING_RULES="manager.print.trace.debug=true"
# and takes the last print in it. Prints one line of name=value pairs
# (TABLE=1: one stage a line, and each page's render and PNG with it):
#   ready      the workers had opened the file (the last "ready")
#   first      the first page rendered, last  the last page rendered
#   png        the last page's PNG encoded in its worker
#   in         the last page in the client, whole the print call written
#   hostcall   the host's back end has the job, job  CUPS created the job
#   checked    the host's last page check, spooled  the last page spooled
#   written    the spool ended, cups  CUPS took the document
#   reply      the reply in the client
#   render_ms, png_ms  a page's render and PNG encoding in its worker, mean
#   pages
/manager\.print\.trace: / {
  sub(/.*manager\.print\.trace: /, "")
  t = $1; stage = $2; page = ($3 == "page") ? $4 : 0
  if (stage == "tap") {
    delete asked; delete rendered; delete png; delete bytes
    tap = t; n = 0; split("", at); pages = 0
  }
  if (tap == "") next
  ms = t - tap
  if (stage == "worker-ready" || stage == "page-in" || stage == "host-checked" || stage == "host-spooled") at[stage] = ms
  else if (stage == "worker-rendered") {
    rendered[page] = ms
    if (!("first" in at) || ms < at["first"]) at["first"] = ms
    if (ms > at["last"]) at["last"] = ms
  } else if (stage == "worker-asked") asked[page] = ms
  else if (stage == "worker-png") {
    png[page] = ms; bytes[page] = $6
    if (ms > at["png"]) at["png"] = ms
    if (page > pages) pages = page
  } else at[stage] = ms
}
function v(k) { return (k in at) ? sprintf("%.0f", at[k]) : "-" }
END {
  if (tap == "") { print "no trace: run with QT_LOGGING_RULES=\"manager.print.trace.debug=true\""; exit 1 }
  r = 0; p = 0
  for (i = 1; i <= pages; i++) { r += rendered[i] - asked[i]; p += png[i] - rendered[i] }
  names = "ready first last png in whole hostcall job checked spooled written cups reply"
  split(names, order, " ")
  split("worker-ready first last png page-in call-whole host-call host-job host-checked host-spooled host-spool-written host-cups-answer reply", keys, " ")
  if (ENVIRON["TABLE"] == "1") {
    for (i = 1; i <= pages; i++)
      printf "  page %d: asked %.0f, rendered %.0f (%.0f ms), PNG %.0f (%.0f ms, %d kB)\n", i, asked[i], rendered[i],
        rendered[i] - asked[i], png[i], png[i] - rendered[i], bytes[i] / 1024
    for (i = 1; i <= 13; i++) printf "  %-9s %s ms\n", order[i], v(keys[i])
  } else {
    for (i = 1; i <= 13; i++) printf "%s=%s ", order[i], v(keys[i])
    printf "render_ms=%.0f png_ms=%.0f pages=%d\n", pages ? r / pages : 0, pages ? p / pages : 0, pages
  }
}
