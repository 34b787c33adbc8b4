# The core library keeps no writable data of its own: state lives in objects (documents,
# sessions) that their owners create, so two units can be open at once and tests need
# not reset anything. This lists every symbol of the library that lands in a writable
# section (nm's B/b/D/d, and thread-local data) and fails on any that is not the
# toolkit's own: a logging category and the mutex that guards the FFT planner.
# Constants (read-only and relocated read-only sections) are not writable and pass.
# Run as: cmake -DNM=... -DLIBRARY=... -P check_writable_symbols.cmake
set(allowed
    # Q_LOGGING_CATEGORY: the category object and its guard.
    "^(guard variable for )?lc[A-Za-z]+\\(\\)::category$"
    # FFTW's planner is not reentrant; one mutex serialises plan creation.
    "^(guard variable for )?Analysis::\\(anonymous namespace\\)::plannerMutex\\(\\)::m$"
    # FFTW's plan for the one transform size and the window it is used with: made once
    # (under that mutex) on first use and only read after, by every stream.
    "^(guard variable for )?Analysis::\\(anonymous namespace\\)::(sharedPlan\\(\\)::plan|hannWindow\\(\\)::hann)$"
    # AddressSanitizer's one-byte marker beside each global, its ODR-violation check's
    # own; a build without the sanitizer has none.
    "^__odr_asan[._]")

execute_process(COMMAND ${NM} -C -f sysv --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE nm_result ERROR_QUIET)
if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
# Demangled names may hold list separators and brackets; keep them out of CMake's way.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "<" listing "${listing}")
string(REPLACE "]" ">" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(failures "")
set(seen 0)
foreach(line IN LISTS lines)
    # name | value | class | type | size | line | section
    if(NOT line MATCHES "^([^|]*)\\|[^|]*\\|[ ]*([BbDd])[ ]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[ ]*([^ |]*)[ ]*$")
        continue()
    endif()
    string(STRIP "${CMAKE_MATCH_1}" name)
    set(section "${CMAKE_MATCH_3}")
    if(section MATCHES "^\\.(rodata|data\\.rel\\.ro)")
        continue()
    endif()
    math(EXPR seen "${seen} + 1")
    set(ok FALSE)
    foreach(pattern IN LISTS allowed)
        if(name MATCHES "${pattern}")
            set(ok TRUE)
        endif()
    endforeach()
    if(NOT ok)
        string(APPEND failures "  ${name} (${section})\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "Writable data in the core library:\n${failures}")
endif()
message(STATUS "${seen} writable symbols, each the toolkit's own")
