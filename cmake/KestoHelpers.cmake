# add_subdirectory for each folder that has a CMakeLists.txt, so a floor that
# is not written yet does not break the build.
function(kesto_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every child folder of the current folder that has a CMakeLists.txt.
function(kesto_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# kesto_add_pieces_below(folder): every folder below `folder` (relative to
# the current source folder) with a CMakeLists.txt is one piece; a piece's
# CMakeLists.txt never adds its own children. The test folders mirror the
# source folders this way, however deep.
function(kesto_add_pieces_below folder)
  file(GLOB_RECURSE pieces RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*/CMakeLists.txt)
  list(SORT pieces)
  foreach(piece IN LISTS pieces)
    get_filename_component(piece_folder ${piece} DIRECTORY)
    add_subdirectory(${piece_folder})
  endforeach()
endfunction()

# kesto_add_test(NAME name SOURCES ... LIBS ... [QT])
# One gtest executable, discovered at test time. QT links the test main that
# makes a QApplication on the offscreen platform.
function(kesto_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE kesto_qt_test_main ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE kesto_test_main ${T_LIBS})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# kesto_library(NAME name [QT] [LIBS ...]): a static library of every .cpp
# below the current folder (an interface library while the folder has none),
# with the repository root on the include path so includes read
# "core/rules/card.h".
function(kesto_library)
  cmake_parse_arguments(L "" "NAME" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Headers are listed too, so moc finds every Q_OBJECT class.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${L_NAME} STATIC ${sources} ${headers})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_LIBS})
  endif()
endfunction()
