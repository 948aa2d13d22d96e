# The print tests read the PDFs the back end writes with qpdf, render them
# with Qt PDF, and make PNGs of their own with zlib. The dialog's preview
# comes from the print module.
target_link_libraries(${name} PRIVATE PkgConfig::QPDF Qt6::Pdf ZLIB::ZLIB)
add_dependencies(${name} host_print)
