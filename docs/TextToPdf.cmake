# cmake -DENSCRIPT=... -DPS2PDF=... -DTEXT=<file.txt> -DPDF=<file.pdf> -P TextToPdf.cmake
# Lays the text out with enscript and turns it into PDF with ps2pdf.
get_filename_component(work ${TEXT} DIRECTORY)
get_filename_component(base ${TEXT} NAME_WE)
set(ps ${work}/${base}.ps)
set(pdf ${work}/${base}.pdf)
execute_process(COMMAND ${ENSCRIPT} --quiet --no-header --font=Courier8 --margins=56:56:56:56
                        --encoding=latin1 --output=${ps} ${TEXT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "enscript failed on ${TEXT}")
endif()
# enscript's encoding puts the accent glyph at "~"; versions need the plain tilde.
file(READ ${ps} postscript)
string(REPLACE "/tilde " "/asciitilde " postscript "${postscript}")
file(WRITE ${ps} "${postscript}")
execute_process(COMMAND ${PS2PDF} ${ps} ${pdf} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ps2pdf failed on ${ps}")
endif()
file(COPY_FILE ${pdf} ${PDF})
