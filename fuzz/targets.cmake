# The fuzz targets, each by its name (its source is NAME.cpp here, its seeds
# fuzz/corpus/NAME without "_fuzz") and the libraries it needs beyond the
# run and the test support. Made into libFuzzer programs by this folder's
# CMakeLists.txt and into plain programs that replay the seeds as tests by
# tests/fuzz/, each of which defines zelva_fuzz_target(NAME LIBRARY...).
zelva_fuzz_target(normalize_fuzz)
# The reads themselves, turtle/internal/reading.h.
zelva_fuzz_target(read_fuzz zelva_turtle_internal zelva_exact)
# The run against its checked, stepped and banded versions.
zelva_fuzz_target(run_fuzz zelva_check zelva_run_bands)
# The run with its work text read ahead in chunks against the reading in
# order, through the run's insides (turtle/internal/read_ahead.h).
zelva_fuzz_target(read_ahead_fuzz zelva_turtle_internal)
zelva_fuzz_target(check_fuzz zelva_check)
# The run recorded move by move: its description and its move map.
zelva_fuzz_target(describe_fuzz zelva_describe zelva_run_move_map)
# The writer and, through its internal layer, the coordinates' decimal text.
zelva_fuzz_target(svg_fuzz zelva_svg zelva_svg_internal zelva_exact)
# The raster target drives the rasterizers on grids of any size, below the
# picture, through the picture's internal layer, against the slow reference.
zelva_fuzz_target(raster_fuzz zelva_raster_reference zelva_picture_internal)
# The animations' deflate (read back by zlib), GIF's LZW and Huffman codes.
find_package(ZLIB REQUIRED)
zelva_fuzz_target(animation_fuzz zelva_animation_internal ZLIB::ZLIB)
