# Runs SCRIPT, the verdict of `./run bench`, on the figures files of CASES and fails where it says other than
# it should. Takes SCRIPT, README and CASES.

# verdict(FIGURES LIMITS PASSES [SAID...]): whether it passes, and what it says of the faults it finds.
function(verdict figures limits passes)
    execute_process(COMMAND ${CMAKE_COMMAND} -DFIGURES=${CASES}/${figures} -DLIMITS=${limits} -P ${SCRIPT}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(passes AND NOT result EQUAL 0 OR NOT passes AND result EQUAL 0)
        message(SEND_ERROR "${figures} against ${limits}: ended ${result}, where it should pass: ${passes}\n${output}")
    endif()
    foreach(said IN LISTS ARGN)
        string(FIND "${output}" "${said}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${figures} against ${limits} does not say \"${said}\":\n${output}")
        endif()
    endforeach()
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(table ${CASES}/limits.md)
# Each figure at most its limit, one without a limit and one that the table lacks: all pass, and are shown.
verdict(within.txt ${table} YES "retrieve_vs_raw 2.00" "export_vs_floor 99.00")
# The least over a limit.
verdict(over.txt ${table} NO "  sort_vs_raw 1.51, at most 1.5")
if(output MATCHES "  (retrieve|filter|scroll)[a-z_]*[ ,]")
    message(SEND_ERROR "over.txt: a figure within its limit is named as a fault:\n${output}")
endif()
# A figure that the run did not give, and one that is no number.
verdict(missing.txt ${table} NO "  filter_vs_raw missing, at most 1" "  scroll_large_vs_small nan, no number")

# The README's own table is read whole: a run that gave nothing has its figures missing, and no row is
# misread.
verdict(none.txt ${README} NO "retrieve_vs_raw missing, at most 2")
if(output MATCHES "[^\n]*(no table|names no figure|no number)[^\n]*")
    message(SEND_ERROR "the README's table of speed does not read as a table of limits: ${CMAKE_MATCH_0}")
endif()
