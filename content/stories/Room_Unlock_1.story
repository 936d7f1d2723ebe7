# The lounge opens: a look across its wide picture, and the friends' first plans.
arrive   FsmStoryStart
picture  FsmShowBG pos=Center background=StoryBG_Hall
look     FsmCameraEffect type=LookAround immediatelyFinish=false
dusty    FsmDialog dialogTxt=story_unlock1_1 speekPos=Left1 role=NPC3 headName=Normal
away     FsmHideBG
glow     FsmDialog dialogTxt=story_unlock1_2 speekPos=Right1 role=NPC2 headName=Happy
close    FsmDialogClose
done     FsmStoryFinish
