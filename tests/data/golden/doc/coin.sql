# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_coins'
#

DROP TABLE IF EXISTS `vr_coins`;

CREATE TABLE `vr_coins` (
  `VR_ID` int(11) unsigned NOT NULL auto_increment,
  `VR_HERD_TYPE` mediumtext default NULL,
  `VR_DIAMETER` double default '0',
  `VR_THICKNESS` double default '0',
  `VR_REVERS_ROTATION` double default '0',
  `VR_WEIGHT` double default '0',
  `VR_COINTYPE` int(11) NOT NULL default '0',
  `VR_KRAUSE` mediumtext default NULL,
  `VR_NOMINAL` double default '0',
  `VR_IS_REGIONAL` int(2) unsigned default '0',
  `VR_REGION` mediumtext default NULL,
  `VR_MINT` mediumtext default NULL,
  `VR_MATERIAL` mediumtext default NULL,
  `VR_IN_USE` int(2) unsigned default '0',
  `VR_INDEX` int(11) unsigned NOT NULL default '0',
  `VR_COUNTRY` mediumtext default NULL,
  `VR_CURRENCY` mediumtext default NULL,
  `VR_QUALITY` mediumtext default NULL,
  `VR_DONATOR` mediumtext default NULL,
  `VR_STORAGE` mediumtext default NULL,
  `VR_CREATED` date default NULL,
  `VR_INCOME` date default NULL,
  `VR_IS_YEAR` int(2) unsigned default '0',
  `VR_YEAR` int(11) NOT NULL default '0',
  `VR_COMMENTS` mediumtext default NULL,
  `VR_CUSTOM_FIELD1` mediumtext default NULL,
  `VR_CUSTOM_FIELD2` mediumtext default NULL,
  `VR_CUSTOM_FIELD3` mediumtext default NULL,
  `VR_CUSTOM_FIELD4` mediumtext default NULL,
  `VR_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`VR_ID`),
  UNIQUE KEY `VR_ID` (`VR_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_coins'
#

INSERT INTO `vr_coins` (`VR_HERD_TYPE`,`VR_DIAMETER`,`VR_THICKNESS`,`VR_REVERS_ROTATION`,`VR_WEIGHT`,`VR_COINTYPE`,`VR_KRAUSE`,`VR_NOMINAL`,`VR_IS_REGIONAL`,`VR_REGION`,`VR_MINT`,`VR_MATERIAL`,`VR_IN_USE`,`VR_INDEX`,`VR_COUNTRY`,`VR_CURRENCY`,`VR_QUALITY`,`VR_DONATOR`,`VR_STORAGE`,`VR_CREATED`,`VR_INCOME`,`VR_IS_YEAR`,`VR_YEAR`,`VR_COMMENTS`,`VR_CUSTOM_FIELD1`,`VR_CUSTOM_FIELD2`,`VR_CUSTOM_FIELD3`,`VR_CUSTOM_FIELD4`,`VR_CUSTOM_FIELD5`) VALUES("Ribbed",20.50,1.75,180,7.25,2,"KM# 12",0.50,1,"Bavaria","München","Silver",1,1,"Peru",NULL,"VF",NULL,"Box; 3","2020-01-31","2021-03-04",1,-50,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_coins` (`VR_HERD_TYPE`,`VR_DIAMETER`,`VR_THICKNESS`,`VR_REVERS_ROTATION`,`VR_WEIGHT`,`VR_COINTYPE`,`VR_KRAUSE`,`VR_NOMINAL`,`VR_IS_REGIONAL`,`VR_REGION`,`VR_MINT`,`VR_MATERIAL`,`VR_IN_USE`,`VR_INDEX`,`VR_COUNTRY`,`VR_CURRENCY`,`VR_QUALITY`,`VR_DONATOR`,`VR_STORAGE`,`VR_CREATED`,`VR_INCOME`,`VR_IS_YEAR`,`VR_YEAR`,`VR_COMMENTS`,`VR_CUSTOM_FIELD1`,`VR_CUSTOM_FIELD2`,`VR_CUSTOM_FIELD3`,`VR_CUSTOM_FIELD4`,`VR_CUSTOM_FIELD5`) VALUES(NULL,0,0,0,0,0,NULL,0,0,NULL,NULL,NULL,1,2,NULL,NULL,NULL,NULL,NULL,"2022-06-15","2022-06-15",0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
