# Install rules, manual pages and the Debian package.
#
#   cmake --install build --prefix /usr/local    the programs, their manual pages and the record schema
#   cd build && cpack -G DEB                      a Debian package of the same files

include(GNUInstallDirs)

option(CHARGEN_INSTALL_GAMES "Install the programs into games/ instead of bin/, as Debian places games" OFF)
if(CHARGEN_INSTALL_GAMES)
  set(CHARGEN_PROGRAM_DIR games)
else()
  set(CHARGEN_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

install(TARGETS ${CHARGEN_PROGRAMS} VORLE RUNTIME DESTINATION ${CHARGEN_PROGRAM_DIR})

# The JSON Schema of the record files, for other tools that read them.
install(FILES ${CMAKE_SOURCE_DIR}/share/character.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/chargen)

# The three manual pages come from one template (man/generator.6.in) and the
# step descriptions in man/*.roff, so the text they share is written once. Each
# program names its genotype, its classes, its attribute rule, its sheet's pages
# and the steps it has before the skill points, in order.
function(chargen_manual_page program)
  cmake_parse_arguments(PARSE_ARGV 1 MAN "" "GENOTYPE;CLASSES;ATTRIBUTES;SHEET" "STEPS")
  set(MAN_PROGRAM ${program})
  set(MAN_VERSION ${PROJECT_VERSION})
  set(others ${CHARGEN_PROGRAMS})
  list(REMOVE_ITEM others ${program})
  list(JOIN others " (6),\n.BR " MAN_OTHERS)
  set(MAN_OTHERS ".BR ${MAN_OTHERS} (6),")
  set(MAN_STEP_TEXT "")
  foreach(step IN LISTS MAN_STEPS)
    set(step_file ${CMAKE_SOURCE_DIR}/man/${step}.roff)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${step_file})
    file(READ ${step_file} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(APPEND MAN_STEP_TEXT "${text}")
  endforeach()
  string(STRIP "${MAN_STEP_TEXT}" MAN_STEP_TEXT)
  configure_file(${CMAKE_SOURCE_DIR}/man/generator.6.in
                 ${CMAKE_BINARY_DIR}/man/${program}.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${program}.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

chargen_manual_page(HUMANGEN
  GENOTYPE "a Pure Strain Human"
  CLASSES "Enforcer, Examiner or Scout"
  ATTRIBUTES "Each is rolled from 4 to 18, and a Pure Strain Human adds 3 to Constitution, Intelligence and Charisma."
  SHEET "one page"
  STEPS attributes class)
chargen_manual_page(ALTERGEN
  GENOTYPE "an Altered Human"
  CLASSES "Enforcer, Esper, Examiner or Scout"
  ATTRIBUTES "Each is rolled from 4 to 18; an Altered Human's Constitution is at least 8."
  SHEET "two pages: the main page, then the mutations"
  STEPS attributes mutations class esper)
chargen_manual_page(BEASTGEN
  GENOTYPE "a Mutated Animal"
  CLASSES "Enforcer, Esper, Examiner or Scout"
  ATTRIBUTES "Physical Strength, Dexterity and Constitution are the stock's base values plus 2 to 8 each; the other four are rolled from 4 to 18."
  SHEET "three pages: the main page, then the natural abilities of the stock with the human characteristics, then the mutations; the Bipedal Speed is shown on the screen only, and the printed sheet leaves it out"
  STEPS stock attributes characteristics mutations class esper)

# VORLE's own page.
configure_file(${CMAKE_SOURCE_DIR}/man/vorle.6.in ${CMAKE_BINARY_DIR}/man/VORLE.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/VORLE.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The names a shell user types: humangen, altergen, beastgen and vorle, and
# their manual pages, as links to the programs and pages in capitals.
foreach(program IN LISTS CHARGEN_PROGRAMS ITEMS VORLE)
  string(TOLOWER ${program} lower)
  install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(CREATE_LINK ${program} \"\${root}/${CHARGEN_PROGRAM_DIR}/${lower}\" SYMBOLIC)
    file(CREATE_LINK ${program}.6 \"\${root}/${CMAKE_INSTALL_MANDIR}/man6/${lower}.6\" SYMBOLIC)
    message(STATUS \"Installing: \${root}/${CHARGEN_PROGRAM_DIR}/${lower} -> ${program}\")")
endforeach()

# The Debian package: the same files under /usr.
set(CHARGEN_PACKAGE_MAINTAINER "Character generator maintainers <maintainers@localhost>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chargen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CHARGEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "character generators for a post-apocalyptic role-playing game")
# CPack puts the summary first and indents these lines as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three full-screen terminal programs, each walking its user through one
player character: HUMANGEN makes a Pure Strain Human, ALTERGEN an Altered
Human and BEASTGEN a Mutated Animal. They roll the attributes and mutations,
offer the classes, skills and cryptic alliances, and show the finished
character sheet on the screen or print it. VORLE, their main menu, starts
one after another.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Printing goes through the spooler's lp command; without it the programs
# still run and report a printer error.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
find_program(CHARGEN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CHARGEN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What the programs link against on Debian 12 (the C++ runtime, and
  # terminfo where its archive was found, are linked in); dpkg-shlibdeps
  # (dpkg-dev) works this out with versions when it is there.
  if(CHARGEN_TINFO_ARCHIVE)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36), libtinfo6 (>= 6)")
  endif()
endif()
include(CPack)
