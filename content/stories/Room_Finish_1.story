# The lounge is done: a photo to keep, a cheer, and a word on what comes next.
arrive   FsmStoryStart
photo    FsmShowPhoto photo=StoryPhoto_Hall
cheer    FsmCameraEffect type=Shake withUI=true
shine    FsmDialog dialogTxt=story_finish1_1 speekPos=Right1 role=NPC2 headName=Happy
choose   FsmChooseRouteStart type=Dialog routes=story_finish1_route1,story_finish1_route2
branch   FsmChooseRouteEnd
  on Route1 keep
  on Route2 onward
keep     FsmDialog dialogTxt=story_finish1_a1 speekPos=Left1 role=NPC3 headName=Happy
  then put
onward   FsmDialog dialogTxt=story_finish1_a2 speekPos=Left1 role=NPC3 headName=Normal
put      FsmHidePhoto
close    FsmDialogClose
done     FsmPlayMusic music=sound_inmap
  FsmStoryFinish
