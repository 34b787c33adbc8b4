# Builds the user guide as HTML: the headless tour takes the pictures, cmark turns
# docs/guide.md into the page, which takes the place of the marker in guide.html.in.
# Run as: cmake -DTOUR=... -DCMARK=... -DSOURCE_DIR=... -DOUT=... -DWORK=... -P build_guide.cmake
cmake_minimum_required(VERSION 3.24)
include(${CMAKE_CURRENT_LIST_DIR}/guide_pictures.cmake)
set(guide ${SOURCE_DIR}/docs/guide.md)

orvel_run_tour(${TOUR} ${WORK}/shots ${WORK}/run)
orvel_check_guide_pictures(${guide} ${WORK}/shots)

execute_process(COMMAND ${CMARK} --to html ${guide}
                RESULT_VARIABLE result OUTPUT_VARIABLE body ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark failed (${result}): ${errors}")
endif()

# Only the pictures the guide shows go with it.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/pictures)
orvel_guide_pictures(${guide} names)
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
    file(COPY ${WORK}/shots/${name} DESTINATION ${OUT}/pictures)
endforeach()
file(READ ${SOURCE_DIR}/docs/guide.html.in page)
string(REPLACE "<!-- the guide -->" "${body}" page "${page}")
file(WRITE ${OUT}/index.html "${page}")
