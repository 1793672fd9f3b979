# Install rules, manual pages and the Debian package.
#
#   cmake --install build --prefix /usr/local    the programs, their manual pages, the record schema and the notes
#   cd build && cpack -G DEB                      a Debian package of the same files, the programs in /usr/games

include(GNUInstallDirs)

# The package's programs are in /usr/games, as its section is games.
set(CHARGEN_PACKAGE_PROGRAM_DIR games)
option(CHARGEN_INSTALL_GAMES "Install the programs into games/ instead of bin/, as Debian places games" OFF)
if(CHARGEN_INSTALL_GAMES)
  set(CHARGEN_PROGRAM_DIR ${CHARGEN_PACKAGE_PROGRAM_DIR})
else()
  set(CHARGEN_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

# Files are compressed as Debian ships them: at the highest level, without the
# file's name and time, so that a build gives the same bytes every time.
# The target gzipped_files (below) makes them all.
find_program(CHARGEN_GZIP gzip REQUIRED)
function(chargen_gzip file)
  add_custom_command(OUTPUT ${file}.gz
                     COMMAND ${CHARGEN_GZIP} -9nkf ${file}
                     DEPENDS ${file}
                     VERBATIM)
  set_property(GLOBAL APPEND PROPERTY chargen_gzipped ${file}.gz)
endfunction()

# The programs and the names a shell user types, humangen, altergen, beastgen
# and vorle, as links to them. The programs find each other beside themselves,
# whichever folder that is.
function(chargen_install_programs component dir)
  install(TARGETS ${CHARGEN_PROGRAMS} VORLE RUNTIME DESTINATION ${dir} COMPONENT ${component} ${ARGN})
  foreach(program IN LISTS CHARGEN_PROGRAMS ITEMS VORLE)
    string(TOLOWER ${program} lower)
    install(CODE "
      set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
      file(CREATE_LINK ${program} \"\${root}/${dir}/${lower}\" SYMBOLIC)
      message(STATUS \"Installing: \${root}/${dir}/${lower} -> ${program}\")"
      COMPONENT ${component} ${ARGN})
  endforeach()
endfunction()

# cmake --install puts them into CHARGEN_PROGRAM_DIR, the package into its
# own folder whatever that is (the extra component is left out of a plain
# install).
chargen_install_programs(programs ${CHARGEN_PROGRAM_DIR})
if(CHARGEN_PROGRAM_DIR STREQUAL CHARGEN_PACKAGE_PROGRAM_DIR)
  set(chargen_package_programs programs)
else()
  set(chargen_package_programs package_programs)
  chargen_install_programs(package_programs ${CHARGEN_PACKAGE_PROGRAM_DIR} EXCLUDE_FROM_ALL)
endif()

# The JSON Schema of the record files, for other tools that read them.
install(FILES ${CMAKE_SOURCE_DIR}/share/character.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/chargen
        COMPONENT data)

# A program's manual page, made in man/ of the build folder, compressed, and
# its name in lower case as a link to it.
function(chargen_install_manual_page program)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.6)
  chargen_gzip(${page})
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
  string(TOLOWER ${program} lower)
  install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(CREATE_LINK ${program}.6.gz \"\${root}/${CMAKE_INSTALL_MANDIR}/man6/${lower}.6.gz\" SYMBOLIC)"
    COMPONENT data)
endfunction()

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
  chargen_install_manual_page(${program})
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
chargen_install_manual_page(VORLE)

# The package's maintainer, who answers for it: whoever builds a package to
# hand out names themselves here.
set(chargen_default_maintainer "chargen developers <chargen@example.org>")
set(CHARGEN_PACKAGE_MAINTAINER "${chargen_default_maintainer}"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
# A build folder configured before keeps the earlier default, whose address
# (at localhost) lintian rejects.
if(CHARGEN_PACKAGE_MAINTAINER STREQUAL "Character generator maintainers <maintainers@localhost>")
  set_property(CACHE CHARGEN_PACKAGE_MAINTAINER PROPERTY VALUE "${chargen_default_maintainer}")
endif()
# One line of the package's control file: a name, then one address.
if(NOT CHARGEN_PACKAGE_MAINTAINER MATCHES "^[^<>@\n\r]*[^<>@ \n\r] <[^<>@ \n\r]+@[^<>@ \n\r]+\\.[^<>@ \n\r]+>$")
  message(FATAL_ERROR "CHARGEN_PACKAGE_MAINTAINER is \"${CHARGEN_PACKAGE_MAINTAINER}\": "
                      "give a name and a mail address, as \"Your Name <you@example.org>\"")
endif()

# The notes Debian asks of every package, in its own forms: the copyright
# (machine-readable), and the changelog of a package that is its own
# upstream, naming the maintainer.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
chargen_gzip(${CMAKE_BINARY_DIR}/doc/changelog)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT data)

get_property(gzipped GLOBAL PROPERTY chargen_gzipped)
add_custom_target(gzipped_files ALL DEPENDS ${gzipped})

# The Debian package: the same files under /usr, the programs in
# CHARGEN_PACKAGE_PROGRAM_DIR.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chargen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CHARGEN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CHARGEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${CMAKE_BINARY_DIR} chargen data /
    ${CMAKE_BINARY_DIR} chargen ${chargen_package_programs} /)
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
if(CHARGEN_STATIC_LINK)
  # Whoever turns static linking on has chosen to carry terminfo's code in the
  # programs (a distribution's package leaves it off); lintian is told so.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides-static
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME chargen
          COMPONENT package_files EXCLUDE_FROM_ALL)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CMAKE_BINARY_DIR} chargen package_files /)
endif()
find_program(CHARGEN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CHARGEN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What the programs link against on Debian 12; dpkg-shlibdeps (dpkg-dev)
  # works this out with the versions when it is there.
  if(CHARGEN_STATIC_LINK)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libtinfo6 (>= 6)")
  endif()
endif()
include(CPack)
