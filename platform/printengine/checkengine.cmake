# Fails the build unless the engine class has every method the print bridge calls.
execute_process(COMMAND ${JAVAP} -s -cp ${CLASSES} a.b.gi OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javap could not read a.b.gi")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
foreach(m
    "public a.b.gi(); descriptor: ()V"
    "void if(java.lang.String); descriptor: (Ljava/lang/String;)V"
    "void a(java.lang.String); descriptor: (Ljava/lang/String;)V"
    "void a(byte[]); descriptor: ([B)V"
    "void if(int); descriptor: (I)V"
    "void if(); descriptor: ()V"
    "void int(); descriptor: ()V"
    "void new(); descriptor: ()V"
    "void for(); descriptor: ()V"
    "void a(int); descriptor: (I)V"
    "int if(byte[]); descriptor: ([B)I"
    "int a(int, int); descriptor: (II)I"
    "java.lang.String a(); descriptor: ()Ljava/lang/String;")
  string(FIND "${out}" "${m}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "a.b.gi lacks ${m}")
  endif()
endforeach()
