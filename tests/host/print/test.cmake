# The print tests read the PDFs the back end writes with qpdf, and make
# PNGs of their own with zlib. The dialog's preview comes from the print
# module.
target_link_libraries(${name} PRIVATE PkgConfig::QPDF ZLIB::ZLIB)
add_dependencies(${name} host_print)
