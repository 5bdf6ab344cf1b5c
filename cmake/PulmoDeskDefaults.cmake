# Build settings every PulmoDesk target shares.
#
#   pulmodesk_target_defaults(<target> [KIND core|widgets|test])
#
# Call it for every library and executable the project adds. It gives the target the
# precompiled headers of its kind:
#   core     Qt Core and Sql with the standard library, for libraries without widgets;
#   widgets  (the default) core plus Qt Gui and Widgets, for the program's libraries and tools;
#   test     widgets plus Qt Test, for the test support and the test programs.
# Each kind is compiled once, in a small host target, and reused by every target of that
# kind. Reuse needs the same compiler flags, which holds because all targets take the
# directory-wide options of the top-level CMakeLists.txt and -fPIC from Qt; a target with
# other flags would fail the build with -Winvalid-pch, never build silently without it.

set(PULMODESK_PCH_core
  <algorithm> <functional> <memory> <optional> <stdexcept> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QObject> <QRegularExpression> <QString> <QStringList> <QVariant> <QVariantList>
  <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(PULMODESK_PCH_widgets ${PULMODESK_PCH_core}
  <QApplication> <QCheckBox> <QComboBox> <QDateEdit> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QTableView>
  <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(PULMODESK_PCH_test ${PULMODESK_PCH_widgets} <QTest>)

set(PULMODESK_PCH_LIBS_core Qt6::Core Qt6::Sql)
set(PULMODESK_PCH_LIBS_widgets Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
set(PULMODESK_PCH_LIBS_test Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets Qt6::Test)

# The host of one kind, made where it is first needed. The test host must live in the
# tests' folder: Qt Test's definitions name the folder of the target that uses them.
function(_pulmodesk_pch_host kind out_host)
  set(host pulmodesk_pch_${kind})
  if(NOT TARGET ${host})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Host of the ${kind} precompiled headers.\n")
    add_library(${host} OBJECT ${source})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${host} PRIVATE ${PULMODESK_PCH_LIBS_${kind}})
    target_precompile_headers(${host} PRIVATE ${PULMODESK_PCH_${kind}})
  endif()
  set(${out_host} ${host} PARENT_SCOPE)
endfunction()

function(pulmodesk_target_defaults target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "KIND" "")
  if(NOT arg_KIND)
    set(arg_KIND widgets)
  endif()
  if(NOT arg_KIND MATCHES "^(core|widgets|test)$")
    message(FATAL_ERROR "pulmodesk_target_defaults(${target}): unknown KIND ${arg_KIND}")
  endif()
  _pulmodesk_pch_host(${arg_KIND} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# Unity batches are on unless the build is configured with -DCMAKE_UNITY_BUILD=OFF; then every
# file compiles on its own and has its own entry in compile_commands.json (for editors and clang
# tools). Either way only the targets that ask for batches below get them: the switch is read
# here and the variable is then cleared, so CMake does not batch the other targets by its own
# rules.
if(DEFINED CMAKE_UNITY_BUILD AND NOT CMAKE_UNITY_BUILD)
  set(PULMODESK_UNITY_BUILD OFF)
else()
  set(PULMODESK_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD OFF)

# Compiles a target's sources in batches of up to `size` files of one folder each (a unity
# build): each batch loads the precompiled header once instead of once per file, which is most
# of the build's time. A file that opens a namespace for all its code (`using namespace
# ChargeColumn;`, the grids' column names) batches only with files that open the same ones, so
# no two files' column names meet. Names a file keeps to itself (anonymous namespaces) must
# still differ between the files of one folder. Headers and generated files stay out of the
# batches.
function(pulmodesk_unity_batches target size)
  if(NOT PULMODESK_UNITY_BUILD)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  set(_groups)
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.cpp$" OR NOT IS_ABSOLUTE "${_source}" OR _source MATCHES "_autogen/")
      continue()
    endif()
    get_filename_component(_folder ${_source} DIRECTORY)
    file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${_folder})
    file(STRINGS ${_source} _opened REGEX "^using namespace ")
    string(REGEX REPLACE "using namespace |;| " "" _opened "${_opened}")
    string(MAKE_C_IDENTIFIER "${_folder}_${_opened}" _key)
    if(NOT DEFINED _count_${_key})
      set(_count_${_key} 0)
      list(APPEND _groups ${_key})
    endif()
    math(EXPR _batch "${_count_${_key}} / ${size}")
    math(EXPR _count_${_key} "${_count_${_key}} + 1")
    set_source_files_properties(${_source} TARGET_DIRECTORY ${target}
                                PROPERTIES UNITY_GROUP ${_key}_${_batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
