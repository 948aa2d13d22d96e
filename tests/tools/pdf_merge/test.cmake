# The merge tests read the merged document back with qpdf.
target_link_libraries(${name} PRIVATE PkgConfig::QPDF)
