# What differs between GIMP 2.10 and GIMP 3 for the tests that run the
# plug-in in a real gimp-console, and the plug-in put where GIMP finds it.
#   gimp_version VERSION LAYER_SIZE LAYER_TYPE  e.g. gimp_version 3 "60 40" RGB-IMAGE
#   install_plugin PLUGIN                       into $work/gimp, GIMP's own folder
gimp_version() {
  local version=$1 size=$2 type=$3
  if [ "$version" = 3 ]; then
    folder=tavik-gimp3 dirvar=GIMP3_DIRECTORY layer_arg="(vector layer)"
    options=(-i -n -f --quit --batch-interpreter=plug-in-script-fu-eval)
    new_layer="(car (gimp-layer-new image \"paint\" $size $type 100 LAYER-MODE-NORMAL))"
    save='(gimp-file-save RUN-NONINTERACTIVE image "%s" -1)'
  else
    folder=tavik-gimp dirvar=GIMP2_DIRECTORY layer_arg=layer
    options=(-i -n -f)
    new_layer="(car (gimp-layer-new image $size $type \"paint\" 100 LAYER-MODE-NORMAL))"
    save='(file-png-save RUN-NONINTERACTIVE image layer "%s" "o" 0 9 0 0 0 0 0)'
  fi
}

install_plugin() {
  mkdir -p "$work/gimp/plug-ins/$folder"
  cp "$1" "$work/gimp/plug-ins/$folder/$folder"
  export "$dirvar=$work/gimp"
}
