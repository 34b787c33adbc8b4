# Runs the headless tour and fails when the user guide names a picture the tour does not
# make, or one that is not a PNG image.
# Run as: cmake -DTOUR=... -DSOURCE_DIR=... -DWORK=... -P check_guide.cmake
cmake_minimum_required(VERSION 3.24)
include(${SOURCE_DIR}/docs/guide_pictures.cmake)
set(guide ${SOURCE_DIR}/docs/guide.md)
orvel_run_tour(${TOUR} ${WORK}/shots ${WORK}/run)
orvel_check_guide_pictures(${guide} ${WORK}/shots)
orvel_guide_pictures(${guide} names)
foreach(name IN LISTS names)
    file(READ ${WORK}/shots/${name} head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${name} from the tour is not a PNG image")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
