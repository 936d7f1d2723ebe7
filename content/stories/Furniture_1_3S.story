# The courier's story, skipped: a note on the parcel says what happened.
arrive   FsmStoryStart
note     FsmWaitingStart duration=1.5 content=story_f13s_1
  RandomVector2 minX=-12 maxX=13 minY=-6 maxY=7 storeResult=tilt
  TransformLocalPosition gameObject=TextContent localPosition=tilt
lift     FsmWaitingEnd
pause    FsmWaitingTime duration=0.5
hush     FsmStopMusic
  FsmPlayMusic music=sound_inmap
done     FsmStoryFinish
