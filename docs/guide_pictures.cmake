# The pictures the user guide names: every Markdown image "![text](pictures/NAME.png)"
# of the guide, as the list of NAMEs (file names without the folder), in the order they
# appear. Shared by the guide's build and its test.
function(orvel_guide_pictures guide out_var)
    file(READ ${guide} text)
    string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]*\\)" images "${text}")
    set(names "")
    foreach(image IN LISTS images)
        string(REGEX REPLACE "^!\\[[^]]*\\]\\(([^) ]*)[^)]*\\)$" "\\1" target "${image}")
        get_filename_component(name "${target}" NAME)
        list(APPEND names "${name}")
    endforeach()
    set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# Runs the headless tour into folder (on the offscreen platform, in a working folder of
# its own, since the window keeps its settings file there) and fails when it does not end
# well.
function(orvel_run_tour tour folder workdir)
    file(REMOVE_RECURSE ${folder} ${workdir})
    file(MAKE_DIRECTORY ${folder} ${workdir})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${tour} ${folder}
                    WORKING_DIRECTORY ${workdir}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the tour failed (${result}):\n${output}")
    endif()
endfunction()

# Fails, naming them, when the guide names pictures that folder does not hold.
function(orvel_check_guide_pictures guide folder)
    orvel_guide_pictures(${guide} names)
    if(NOT names)
        message(FATAL_ERROR "${guide} names no picture")
    endif()
    set(missing "")
    foreach(name IN LISTS names)
        if(NOT EXISTS ${folder}/${name})
            list(APPEND missing ${name})
        endif()
    endforeach()
    if(missing)
        file(GLOB made RELATIVE ${folder} ${folder}/*.png)
        list(JOIN missing ", " missingText)
        list(JOIN made ", " madeText)
        message(FATAL_ERROR "the guide names pictures the tour does not make: ${missingText}\n"
                            "the tour made: ${madeText}")
    endif()
endfunction()
