# Writes one program's manual page from man/generator.6.in, the step
# descriptions in man/*.roff and the facts the rules gave (manual_facts):
#
#   cmake -DPROGRAM=HUMANGEN -DPROGRAMS=HUMANGEN,ALTERGEN,BEASTGEN -DVERSION=1.0
#         -DWORDS=FILE -DFACTS=FILE -DSOURCE_DIR=DIR -DOUT=FILE -P cmake/manual_page.cmake
#
# WORDS sets MAN_GENOTYPE and MAN_SHEET, FACTS (from manual_facts) MAN_CLASSES,
# MAN_ATTRIBUTES and MAN_STEPS.
include(${WORDS})
include(${FACTS})
set(MAN_PROGRAM ${PROGRAM})
set(MAN_VERSION ${VERSION})
string(REPLACE "," ";" others "${PROGRAMS}")
list(REMOVE_ITEM others ${PROGRAM})
list(JOIN others " (6),\n.BR " MAN_OTHERS)
set(MAN_OTHERS ".BR ${MAN_OTHERS} (6),")
set(MAN_STEP_TEXT "")
foreach(step IN LISTS MAN_STEPS)
  file(READ ${SOURCE_DIR}/man/${step}.roff text)
  string(CONFIGURE "${text}" text @ONLY)
  string(APPEND MAN_STEP_TEXT "${text}")
endforeach()
string(STRIP "${MAN_STEP_TEXT}" MAN_STEP_TEXT)
configure_file(${SOURCE_DIR}/man/generator.6.in ${OUT} @ONLY)
