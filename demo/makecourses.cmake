# Builds the sample course packages with lumetra-pack, one per chapter list in courses/.
# cmake -DPACK=<lumetra-pack> -DCOURSES=<folder> -DPICTURE=<jpeg> -DMYFAV=<folder> -P makecourses.cmake

function(pack chapters package)
    execute_process(COMMAND ${PACK} build ${PICTURE} ${COURSES}/${chapters} ${MYFAV}/${package}
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "lumetra-pack could not build ${package} from ${chapters}: ${err}")
    endif()
endfunction()

# The package names are the course buttons' hints.
pack(flash.txt "[韩语学习视频教程]FLASH版(50课).jpeg")
pack(kbs.txt "KBS韩国语教学.jpeg")
pack(words.txt "实用韩语单词500个(16课).jpeg")
pack(phonetics.txt "韩国语语音.jpeg")
