# Fails when a file includes from a folder its layer may not use (the
# README's layout table). Run by CTest: cmake -DROOT=<source dir> -P this file.
# From the top: app/ (the composition root, the only folder that knows every
# part) > the screens and the table (table/, modules/) > online/ > shell/ (the
# hub's services and the shell's screens) > simulation/ > engine/ > config/ >
# platform/. A lower part calls a higher one through a link it declares itself
# and app/ registers (shell/hub/registered_link.h).
set(below_shell "simulation/|engine/|config/|platform/")
set(allowed_engine "engine/|config/")
set(allowed_simulation "simulation/|engine/|config/|platform/lockstep/|platform/base/")
set(allowed_config "config/|platform/base/|platform/tween/easing\\.h")
set(allowed_platform "platform/")
set(allowed_servers "servers/|simulation/|engine/|config/|platform/")
set(allowed_shell "shell/|${below_shell}")
set(allowed_online "online/|shell/|${below_shell}")
set(allowed_table "table/|modules/|online/|shell/|${below_shell}")
set(allowed_modules "modules/|table/|online/|shell/|${below_shell}")
set(allowed_app "app/|table/|modules/|online/|shell/|${below_shell}")
# Tools drive the whole app (app/) and the servers, but never borrow from the tests.
set(allowed_tools "tools/|app/|table/|modules/|online/|shell/|servers/|${below_shell}")
set(faults "")
foreach(layer engine simulation config platform servers shell online table modules app tools)
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" included "${line}")
      # Only the project's own folders count (not "x.h" nor outside libraries).
      if(NOT included MATCHES "^(engine|simulation|config|platform|shell|table|online|modules|servers|app|tools|tests|bench)/")
        continue()
      endif()
      if(NOT included MATCHES "^(${allowed_${layer}})")
        file(RELATIVE_PATH shown ${ROOT} ${file})
        list(APPEND faults "${shown} includes \"${included}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
# A tool's target may not put tests/ on its include path either.
file(GLOB_RECURSE tool_lists ${ROOT}/tools/*/CMakeLists.txt)
foreach(list_file IN LISTS tool_lists)
  file(STRINGS ${list_file} lines REGEX "CMAKE_SOURCE_DIR}/tests")
  if(lines)
    file(RELATIVE_PATH shown ${ROOT} ${list_file})
    list(APPEND faults "${shown} reaches into tests/")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down the layers")
