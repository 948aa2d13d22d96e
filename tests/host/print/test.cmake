# The print tests read the PDFs the back end writes with qpdf, and make
# PNGs of their own with zlib.
target_link_libraries(${name} PRIVATE PkgConfig::QPDF ZLIB::ZLIB)
