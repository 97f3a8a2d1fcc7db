# The C++ examples of the project's READMEs as source files, so that a build can tell which of
# them no longer compile.

# The README.md files of the source tree: the top folder's and those below its folders, leaving out
# hidden folders and build trees (a folder that holds a CMakeCache.txt).
function(readme_examples_find out)
    set(found)
    if(EXISTS ${CMAKE_SOURCE_DIR}/README.md)
        list(APPEND found ${CMAKE_SOURCE_DIR}/README.md)
    endif()
    file(GLOB entries LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/*)
    foreach(entry IN LISTS entries)
        get_filename_component(name ${entry} NAME)
        if(NOT IS_DIRECTORY ${entry} OR name MATCHES "^\\." OR EXISTS ${entry}/CMakeCache.txt
           OR entry STREQUAL CMAKE_BINARY_DIR)
            continue()
        endif()
        # Globbed again at every build, so that a new README is found without configuring by hand.
        file(GLOB_RECURSE readmes CONFIGURE_DEPENDS ${entry}/README.md)
        list(APPEND found ${readmes})
    endforeach()
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# How many line feeds `text` holds.
function(readme_examples_count_lines text out)
    string(LENGTH "${text}" with)
    string(REPLACE "\n" "" without "${text}")
    string(LENGTH "${without}" less)
    math(EXPR count "${with} - ${less}")
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# Writes `content` to `path` unless the file holds it already, so that an unchanged example is not
# compiled again.
function(readme_examples_write path content)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${path} "${content}")
endfunction()

# One source file under `folder` for each ```cpp block of `readme`; the paths of the blocks that
# are only compiled go to `out`, those of the blocks that are also run to `run`.
# The block's statements become the body of a function of their own. Its lines
# "// given: <parameters>" give that function its parameters, the names the example takes as
# given; the block's #include lines go to the top of the file. A line "// runs as: <name>" names
# the function readme_examples::<name>, which a test of this folder calls; any other block's
# function has a name no one calls. A #line directive makes a compiler's message name the README
# and the line of the example.
function(readme_examples_extract readme folder out run)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${readme})
    string(REGEX REPLACE "[^A-Za-z0-9]" "_" stem "${relative}")
    file(READ ${readme} text)
    # A line feed in front, so that a fence is always found after one.
    set(rest "\n${text}")
    set(line 0) # line feeds before `rest`, counting the one put in front
    set(number 0)
    set(sources)
    set(runs)
    set(open "\n```cpp\n")
    string(LENGTH "${open}" openLength)
    while(TRUE)
        string(FIND "${rest}" "${open}" start)
        if(start EQUAL -1)
            break()
        endif()
        math(EXPR bodyStart "${start} + ${openLength}")
        string(SUBSTRING "${rest}" 0 ${bodyStart} before)
        readme_examples_count_lines("${before}" skipped)
        math(EXPR first "${line} + ${skipped}")
        string(SUBSTRING "${rest}" ${bodyStart} -1 after)
        string(FIND "${after}" "\n```" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${readme}:${first}: a ```cpp block without its closing fence")
        endif()
        string(SUBSTRING "${after}" 0 ${end} block)
        readme_examples_count_lines("${block}" blockLines)
        math(EXPR line "${first} + ${blockLines} + 1")
        math(EXPR next "${end} + 4")
        string(SUBSTRING "${after}" ${next} -1 rest)

        string(REGEX MATCHALL "(^|\n)[ \t]*//[ \t]*given:[^\n]*" givens "${block}")
        set(parameters "")
        foreach(given IN LISTS givens)
            string(REGEX REPLACE "^[ \t\n]*//[ \t]*given:" "" given "${given}")
            string(STRIP "${given}" given)
            if(parameters AND given)
                string(APPEND parameters ", ")
            endif()
            string(APPEND parameters "${given}")
        endforeach()
        string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[^\n]*" includes "${block}")
        set(includeLines "")
        foreach(include IN LISTS includes)
            string(STRIP "${include}" include)
            string(APPEND includeLines "${include}\n")
        endforeach()
        # The include lines stay as empty lines, so that the body keeps the README's line numbers.
        string(REGEX REPLACE "(^|\n)[ \t]*#[ \t]*include[^\n]*" "\\1" body "${block}")

        math(EXPR number "${number} + 1")
        math(EXPR last "${line} - 1")
        set(source ${folder}/${stem}_${number}.cpp)
        set(space readme_example_${stem}_${number})
        set(function example)
        string(REGEX MATCH "(^|\n)[ \t]*//[ \t]*runs as:[ \t]*[A-Za-z_][A-Za-z0-9_]*" runsAs "${block}")
        if(runsAs)
            string(REGEX REPLACE ".*runs as:[ \t]*" "" function "${runsAs}")
            set(space readme_examples)
            list(APPEND runs ${source})
        else()
            list(APPEND sources ${source})
        endif()
        string(CONCAT content
            "// Made from ${relative}, lines ${first}-${last}: change the README, not this file.\n"
            "${includeLines}\n"
            "namespace ${space} {\n\n"
            "void ${function}(${parameters}) {\n"
            "#line ${first} \"${readme}\"\n"
            "${body}\n"
            "}\n\n"
            "} // namespace ${space}\n")
        readme_examples_write(${source} "${content}")
    endwhile()
    set(${out} ${sources} PARENT_SCOPE)
    set(${run} ${runs} PARENT_SCOPE)
endfunction()

# Every library target of the project's folders (`PROJECT_FOLDERS` and the folders below them).
function(readme_examples_libraries out)
    set(libraries)
    set(folders)
    foreach(folder IN LISTS PROJECT_FOLDERS)
        list(APPEND folders ${CMAKE_SOURCE_DIR}/${folder})
    endforeach()
    while(folders)
        list(POP_FRONT folders folder)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
                list(APPEND libraries ${target})
            endif()
        endforeach()
        get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${below})
    endwhile()
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()
